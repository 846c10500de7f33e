// Rules for making a calendar, and the choice of the calendar to copy: ICU's
// own, opened afresh, or this thread's prototype (fast_prototypes.h).
#include "engine/calendar.h"

#include <typeinfo>

#include "engine/fast_paths.h"
#include "engine/fast_prototypes.h"
#include "engine/icu_status.h"
#include "engine/locales.h"
#include "engine/moment_range.h"
#include "engine/shared_zone.h"
#include "tivok9/failure.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

using namespace std::string_view_literals;

namespace {

// This thread's prototype for the locale, made with its zone shared.
const UCalendar* prototype(const std::string& locale_id) {
  return prototype_for(locale_id, [&] {
    CalendarPtr calendar = open_icu_calendar(locale_id);
    share_zone(calendar.get());
    return calendar;
  });
}

// Held in place, a subclass (the Japanese or Buddhist calendar) would lose its own rules.
const icu::GregorianCalendar& gregorian(const UCalendar* calendar) {
  const auto& object = *reinterpret_cast<const icu::Calendar*>(calendar);
  if (typeid(object) != typeid(icu::GregorianCalendar))
    fail(code::kRuntime, u"ucal: the calendar is not Gregorian");
  return static_cast<const icu::GregorianCalendar&>(object);
}

}  // namespace

CalendarPtr open_icu_calendar(const std::string& locale_id, std::u16string_view zone_id) {
  UErrorCode status = U_ZERO_ERROR;
  CalendarPtr calendar(ucal_open(zone_id.empty() ? nullptr : zone_id.data(),
                                 static_cast<int32_t>(zone_id.size()), gregorian_locale(locale_id).c_str(),
                                 UCAL_GREGORIAN, &status));
  check(status, u"ucal->onCreate"sv);
  ucal_setAttribute(calendar.get(), UCAL_REPEATED_WALL_TIME, UCAL_WALLTIME_FIRST);
  return calendar;
}

namespace {

// The calendar a new one is copied from: this thread's prototype for the
// locale, or with the shortcuts off one ICU opens afresh, held in `opened`.
const UCalendar* calendar_to_copy(const std::string& locale_id, CalendarPtr& opened) {
  if (fast_paths_enabled()) return prototype(locale_id);
  opened = open_icu_calendar(locale_id);
  return opened.get();
}

}  // namespace

CalendarPtr open_calendar(const std::string& locale_id, double millis) {
  CalendarPtr opened;
  const UCalendar* source = calendar_to_copy(locale_id, opened);
  CalendarPtr calendar = opened ? std::move(opened) : clone_calendar(source);
  set_moment(calendar.get(), millis, u"ucal->onCreate"sv);
  return calendar;
}

CalendarPtr clone_calendar(const UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  CalendarPtr copy(ucal_clone(calendar, &status));
  check(status, u"ucal->asCopy"sv);
  return copy;
}

Calendar::Calendar(const UCalendar* calendar) : calendar_(gregorian(calendar)) {}

std::unique_ptr<Calendar> Calendar::open(const std::string& locale_id, double millis) {
  CalendarPtr opened;
  auto calendar = std::make_unique<Calendar>(calendar_to_copy(locale_id, opened));
  set_moment(calendar->get(), millis, u"ucal->onCreate"sv);
  return calendar;
}

void Calendar::replace(CalendarPtr&& calendar) {
  calendar_ = gregorian(calendar.get());
  calendar.reset();
}

std::unique_ptr<NativeState> Calendar::clone() const { return std::make_unique<Calendar>(get()); }

Calendar& calendar_of(Object& object) {
  if (object.native() == nullptr)
    object.set_native(Calendar::open(locale_default().as_locale().id, now_millis()));
  // Calendar is final: comparing the type is the whole of a dynamic_cast.
  NativeState& state = *object.native();
  if (typeid(state) != typeid(Calendar)) fail(code::kRuntime, u"ucal: the object holds no calendar");
  return static_cast<Calendar&>(state);
}

Calendar& calendar_of(const Value& self) { return calendar_of(self.as_object()); }

}  // namespace tivok9::engine
