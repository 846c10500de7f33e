// Rules for reading a field: ICU's get. get_field chooses between it, the
// fields ICU holds computed, read in place, and the shortcut of fast_wall.h.
#include "engine/fast_paths.h"
#include "engine/fast_wall.h"
#include "engine/field_rules.h"
#include "engine/held_state.h"
#include "engine/icu_status.h"

namespace tivok9::engine {

using namespace std::string_view_literals;

namespace {

bool fields_without_icu(UCalendar* calendar, UCalendarDateFields field) {
  return field >= 0 && field < UCAL_FIELD_COUNT &&
         (HeldState::fields_are_current(calendar) || compute_fields(calendar) || resolve_writes(calendar));
}

}  // namespace

int32_t get_field(UCalendar* calendar, UCalendarDateFields field) {
  if (fast_paths_enabled() && fields_without_icu(calendar, field)) return HeldState::field(calendar, field);
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_get(calendar, field, &status);
  check(status, u"ucal->get"sv);
  return value;
}

}  // namespace tivok9::engine
