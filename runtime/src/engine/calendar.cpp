#include "engine/calendar.h"

#include "engine/fast_paths.h"
#include "engine/fast_prototypes.h"
#include "engine/icu_status.h"
#include "engine/locales.h"
#include "engine/moment_range.h"
#include "engine/shared_zone.h"
#include "tivok9/failure.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

CalendarPtr open_calendar(const std::string& locale_id, double millis) {
  auto open = [&] {
    UErrorCode status = U_ZERO_ERROR;
    CalendarPtr calendar(ucal_open(nullptr, 0, gregorian_locale(locale_id).c_str(), UCAL_GREGORIAN, &status));
    check(status, u"ucal->onCreate");
    return calendar;
  };
  auto open_sharing_zone = [&] {
    CalendarPtr calendar = open();
    share_zone(calendar.get());
    return calendar;
  };
  CalendarPtr calendar = fast_paths_enabled() ? copy_of_prototype(locale_id, open_sharing_zone) : open();
  set_moment(calendar.get(), millis, u"ucal->onCreate");
  return calendar;
}

CalendarPtr clone_calendar(const UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  CalendarPtr copy(ucal_clone(calendar, &status));
  check(status, u"ucal->asCopy");
  return copy;
}

std::unique_ptr<NativeState> Calendar::clone() const {
  return std::make_unique<Calendar>(clone_calendar(calendar_.get()));
}

Calendar& calendar_of(Object& object) {
  if (object.native() == nullptr) {
    object.set_native(
        std::make_unique<Calendar>(open_calendar(locale_default().as_locale().id, now_millis())));
  }
  auto* calendar = dynamic_cast<Calendar*>(object.native());
  if (calendar == nullptr) fail(code::kRuntime, u"ucal: the object holds no calendar");
  return *calendar;
}

Calendar& calendar_of(const Value& self) { return calendar_of(self.as_object()); }

}  // namespace tivok9::engine
