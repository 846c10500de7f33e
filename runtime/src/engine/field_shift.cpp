#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/calendar.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

constexpr std::u16string_view kAdd = u"ucal->add";
constexpr std::u16string_view kRoll = u"ucal->roll";
constexpr int64_t kMillisPerHour = 3600000;
// ICU rolls week fields correctly while field + amount stays far from int32's end.
constexpr int64_t kSafeWeekRoll = int64_t{1} << 20;
constexpr int kLongestWeekCycle = 64;
// A roll around a field's actual range stays within one cycle of the next
// larger field, never more than a year away.
constexpr double kRollReach = 2 * 365.2425 * 86400000.0;

int32_t int32_step(int64_t left) {
  return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

double resolved_moment(UCalendar* calendar, std::u16string_view operation) {
  UErrorCode status = U_ZERO_ERROR;
  double millis = ucal_getMillis(calendar, &status);
  check(status, operation);
  return millis;
}

int32_t limit(UCalendar* calendar, UCalendarDateFields field, UCalendarLimitType type) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_getLimit(calendar, field, type, &status);
  check(status, kRoll);
  return value;
}

template <class Shift>  // void shift(UCalendar*, UCalendarDateFields, int32_t, UErrorCode*)
void shift_in_int32_steps(UCalendar* calendar, UCalendarDateFields field, int64_t amount, Shift shift,
                          std::u16string_view operation) {
  for (int64_t left = amount; left != 0;) {
    int32_t step = int32_step(left);
    UErrorCode status = U_ZERO_ERROR;
    shift(calendar, field, step, &status);
    check(status, operation);
    left -= step;
  }
}

// Fields whose add is plain arithmetic on the moment, with no wall-clock
// adjustment, so that a count of them can be moved as hours and milliseconds.
bool is_time_of_day(UCalendarDateFields field) {
  switch (field) {
    case UCAL_HOUR:
    case UCAL_HOUR_OF_DAY:
    case UCAL_MINUTE:
    case UCAL_SECOND:
    case UCAL_MILLISECOND:
    case UCAL_MILLISECONDS_IN_DAY:
      return true;
    default:
      return false;
  }
}

int64_t millis_per_unit(UCalendarDateFields field) {
  switch (field) {
    case UCAL_HOUR:
    case UCAL_HOUR_OF_DAY:
      return kMillisPerHour;
    case UCAL_MINUTE:
      return 60000;
    case UCAL_SECOND:
      return 1000;
    default:
      return 1;
  }
}

// Fields ICU rolls around a cycle as long as their actual range at this moment.
bool rolls_over_actual_range(UCalendarDateFields field) {
  switch (field) {
    case UCAL_ERA:
    case UCAL_MONTH:
    case UCAL_DATE:
    case UCAL_DAY_OF_YEAR:
    case UCAL_DAY_OF_WEEK:
    case UCAL_DOW_LOCAL:
    case UCAL_AM_PM:
    case UCAL_HOUR:
    case UCAL_HOUR_OF_DAY:
    case UCAL_MINUTE:
    case UCAL_SECOND:
    case UCAL_MILLISECOND:
    case UCAL_MILLISECONDS_IN_DAY:
    case UCAL_IS_LEAP_MONTH:
      return true;
    default:
      return false;
  }
}

// Week fields roll around a cycle that depends on the month or the year;
// rolling a copy one step at a time finds it.
bool rolls_over_weeks(UCalendarDateFields field) {
  return field == UCAL_WEEK_OF_YEAR || field == UCAL_WEEK_OF_MONTH || field == UCAL_DAY_OF_WEEK_IN_MONTH;
}

int64_t week_cycle(const UCalendar* calendar, UCalendarDateFields field) {
  CalendarPtr probe = clone_calendar(calendar);
  double start = resolved_moment(probe.get(), kRoll);
  for (int steps = 1; steps <= kLongestWeekCycle; ++steps) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_roll(probe.get(), field, 1, &status);
    check(status, kRoll);
    if (resolved_moment(probe.get(), kRoll) == start) return steps;
  }
  fail(code::kEngine, u"ucal->roll: the week field does not come back around");
}

// Close to an end of the range even a roll can carry the moment out of it:
// there it is made on a copy first, and refused when the copy lands beyond.
void require_roll_in_range(UCalendar* calendar, UCalendarDateFields field, int64_t amount) {
  if (!near_range_end(resolved_moment(calendar, kRoll), kRollReach)) return;
  CalendarPtr probe = clone_calendar(calendar);
  shift_in_int32_steps(probe.get(), field, amount, ucal_roll, kRoll);
  require_moment(resolved_moment(probe.get(), kRoll), kRoll);
}

}  // namespace

void add_field(UCalendar* calendar, UCalendarDateFields field, int64_t amount) {
  if (field == UCAL_ERA) amount = std::clamp<int64_t>(amount, -1, 1);  // ICU pins the era to its range
  double from = resolved_moment(calendar, kAdd);
  require_reachable(from, field, static_cast<double>(amount), kAdd);
  if (is_time_of_day(field) && int32_step(amount) != amount) {
    int64_t millis = amount * millis_per_unit(field);  // within int64 once the range check passed
    shift_in_int32_steps(calendar, UCAL_HOUR_OF_DAY, millis / kMillisPerHour, ucal_add, kAdd);
    shift_in_int32_steps(calendar, UCAL_MILLISECOND, millis % kMillisPerHour, ucal_add, kAdd);
    return;
  }
  shift_in_int32_steps(calendar, field, amount, ucal_add, kAdd);
}

void roll_field(UCalendar* calendar, UCalendarDateFields field, int64_t amount) {
  // ICU adds the amount to the field in int32 before wrapping it, so a large
  // amount is first reduced by whole cycles, which leave the date as it is.
  if (rolls_over_actual_range(field)) {
    amount %= int64_t{limit(calendar, field, UCAL_ACTUAL_MAXIMUM)} - limit(calendar, field, UCAL_ACTUAL_MINIMUM) + 1;
    require_roll_in_range(calendar, field, amount);
  } else if (rolls_over_weeks(field) && (amount > kSafeWeekRoll || amount < -kSafeWeekRoll)) {
    amount %= week_cycle(calendar, field);
    require_roll_in_range(calendar, field, amount);
  } else {
    require_reachable(resolved_moment(calendar, kRoll), field, static_cast<double>(amount), kRoll);
  }
  shift_in_int32_steps(calendar, field, amount, ucal_roll, kRoll);
  resolved_moment(calendar, kRoll);  // a roll leaves fields pending; settle them in this zone
}

}  // namespace tivok9::engine
