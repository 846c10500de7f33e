// Rules for add, roll and field difference: ICU's own, in int32 steps for
// 64-bit amounts, refused where they would leave the range. add_field
// chooses between them and the shortcut of fast_wall.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/calendar.h"
#include "engine/fast_paths.h"
#include "engine/fast_wall.h"
#include "engine/field_names.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

// An operation and how a message says that ICU cannot do it on a field.
struct Operation {
  std::u16string_view name;
  std::u16string_view refused;
};
constexpr Operation kAdd{u"ucal->add", u"added to"};
constexpr Operation kRoll{u"ucal->roll", u"rolled"};
constexpr std::u16string_view kCounted = u"counted";
constexpr int64_t kMillisPerHour = 3600000;
// Within this of zero ICU's roll arithmetic, which adds the amount to the
// field's value in int32 (and for weeks multiplies it), stays far from
// int32's end for every field.
constexpr int64_t kSafeRoll = int64_t{1} << 20;
// The longest roll cycle found by rolling one step at a time: the weeks of
// a year (and the 21 days of October 1582).
constexpr int kLongestProbedCycle = 64;
// A roll around a field's actual range stays within one cycle of the next
// larger field, never more than a year away.
constexpr double kRollReach = 2 * 365.2425 * 86400000.0;

int32_t int32_step(int64_t left) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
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
  check(status, kRoll.name);
  return value;
}

template <class Shift>  // void shift(UCalendar*, UCalendarDateFields, int32_t, UErrorCode*)
void shift_in_int32_steps(UCalendar* calendar, UCalendarDateFields field, int64_t amount, Shift shift,
                          const Operation& operation) {
  for (int64_t left = amount; left != 0;) {
    int32_t step = int32_step(left);
    UErrorCode status = U_ZERO_ERROR;
    shift(calendar, field, step, &status);
    check_field(status, operation.name, field, operation.refused);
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

// Fields ICU rolls around a cycle as long as their actual range at this
// moment, but for the days of October 1582, where the Gregorian calendar began.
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

// Week fields roll around a cycle that depends on the month or the year.
bool rolls_over_weeks(UCalendarDateFields field) {
  return field == UCAL_WEEK_OF_YEAR || field == UCAL_WEEK_OF_MONTH || field == UCAL_DAY_OF_WEEK_IN_MONTH;
}

// The moment of the calendar rolled by `amount` from `start`, which it is
// then set back to.
double moment_rolled(UCalendar* calendar, UCalendarDateFields field, int32_t amount, double start) {
  UErrorCode status = U_ZERO_ERROR;
  ucal_roll(calendar, field, amount, &status);
  check_field(status, kRoll.name, field, kRoll.refused);
  double rolled = resolved_moment(calendar, kRoll.name);
  ucal_setMillis(calendar, start, &status);
  check(status, kRoll.name);
  return rolled;
}

// The number of steps after which ICU's roll of the field comes back to the
// calendar's moment, asked of a copy with its fields resolved: the field's
// actual range where rolling by it comes back, else found by rolling one
// step at a time.
int64_t roll_cycle(const UCalendar* calendar, UCalendarDateFields field) {
  CalendarPtr probe = clone_calendar(calendar);
  UErrorCode status = U_ZERO_ERROR;
  ucal_get(probe.get(), field, &status);  // the actual range is that of the resolved fields
  check(status, kRoll.name);
  double start = resolved_moment(probe.get(), kRoll.name);
  if (rolls_over_actual_range(field)) {
    int32_t range =
        limit(probe.get(), field, UCAL_ACTUAL_MAXIMUM) - limit(probe.get(), field, UCAL_ACTUAL_MINIMUM) + 1;
    if (moment_rolled(probe.get(), field, range, start) == start) return range;
  }
  for (int steps = 1; steps <= kLongestProbedCycle; ++steps) {
    ucal_roll(probe.get(), field, 1, &status);
    check(status, kRoll.name);
    if (resolved_moment(probe.get(), kRoll.name) == start) return steps;
  }
  fail(code::kEngine, u"ucal->roll: the field " + field_name(field) + u" does not come back around");
}

// Close to an end of the range even a roll can carry the moment out of it:
// there it is made on a copy first, and refused when the copy lands beyond.
void require_roll_in_range(UCalendar* calendar, UCalendarDateFields field, int64_t amount) {
  if (!near_range_end(resolved_moment(calendar, kRoll.name), kRollReach)) return;
  CalendarPtr probe = clone_calendar(calendar);
  shift_in_int32_steps(probe.get(), field, amount, ucal_roll, kRoll);
  require_moment(resolved_moment(probe.get(), kRoll.name), kRoll.name);
}

// Whether ICU's own search for the count stays inside the range: it doubles
// its count until an add passes the target (up to int32 units), and adds
// beyond the range's end give it garbage, not failures.
bool icu_search_stays_in_range(double from, double target, UCalendarDateFields field) {
  double unit = nominal_unit_millis(field);
  if (unit == 0) return true;  // no length to estimate by: ICU counts or refuses
  // Four times the estimate covers the doubling past a count that months
  // of 28 days and days of 23 hours make larger than the estimate.
  double widest = 4 * (target - from) / unit + (from < target ? 4 : -4);
  return std::abs(widest) < std::numeric_limits<int32_t>::max() && reachable(from, field, widest);
}

// ICU's field difference where its own search cannot go: the greatest count
// of units whose add, in this engine's int32 steps, does not carry the
// moment past the target, searched around the estimate the unit's nominal
// length gives. The calendar is left moved by that count, as ICU leaves it.
int64_t searched_difference(UCalendar* calendar, double from, double target, UCalendarDateFields field,
                            const Operation& counting) {
  double unit = nominal_unit_millis(field);
  if (unit == 0) fail_field(counting.name, field, counting.refused);
  int64_t direction = from < target ? 1 : -1;
  auto moved_to = [&](int64_t count) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar, from, &status);
    check(status, counting.name);
    shift_in_int32_steps(calendar, field, direction * count, ucal_add, counting);
    return resolved_moment(calendar, counting.name);
  };
  // A count whose add lands at an end of the range, where ICU clamps the
  // moment, or certainly beyond it by the nominal length, passes any target.
  const MomentRange& range = moment_range();
  auto passes = [&](int64_t count) {
    double nominal = from + static_cast<double>(direction * count) * unit;
    double tolerance = std::abs(nominal - from) / 16 + 2 * 86400000.0;
    if (nominal > range.max + tolerance || nominal < range.min - tolerance) return true;
    double landed = moved_to(count);
    if (landed >= range.max || landed <= range.min) return true;
    return direction > 0 ? landed > target : landed < target;
  };
  // Invariant of the search: count `below` does not pass the target, `above` does.
  auto estimate = static_cast<int64_t>(std::abs(target - from) / unit);
  int64_t below = 0, above = 0;
  if (!passes(estimate)) {
    below = estimate;
    for (int64_t step = 1; !passes(above = below + step); step *= 2) below = above;
  } else {
    above = estimate;
    for (int64_t step = 1; passes(below = std::max<int64_t>(above - step, 0)); step *= 2) above = below;
  }
  while (above - below > 1) {
    int64_t middle = below + (above - below) / 2;
    (passes(middle) ? above : below) = middle;
  }
  moved_to(below);
  return direction * below;
}

}  // namespace

void add_field(UCalendar* calendar, UCalendarDateFields field, int64_t amount) {
  if (field == UCAL_ERA) amount = std::clamp<int64_t>(amount, -1, 1);  // ICU pins the era to its range
  double from = resolved_moment(calendar, kAdd.name);
  require_reachable(from, field, static_cast<double>(amount), kAdd.name);
  if (fast_paths_enabled() && int32_step(amount) == amount &&
      add_at_moment(calendar, field, static_cast<int32_t>(amount)))
    return;
  if (is_time_of_day(field) && int32_step(amount) != amount) {
    int64_t millis = amount * millis_per_unit(field);  // within int64 once the range check passed
    shift_in_int32_steps(calendar, UCAL_HOUR_OF_DAY, millis / kMillisPerHour, ucal_add, kAdd);
    shift_in_int32_steps(calendar, UCAL_MILLISECOND, millis % kMillisPerHour, ucal_add, kAdd);
    return;
  }
  shift_in_int32_steps(calendar, field, amount, ucal_add, kAdd);
}

void roll_field(UCalendar* calendar, UCalendarDateFields field, int64_t amount) {
  bool cycles = rolls_over_actual_range(field) || rolls_over_weeks(field);
  if (cycles && (amount > kSafeRoll || amount < -kSafeRoll)) {
    // Whole cycles leave the date as it is. The reduced amount stays nonzero,
    // so ICU still rolls and resolves the fields it holds pending.
    int64_t cycle = roll_cycle(calendar, field);
    amount %= cycle;
    if (amount == 0) amount = cycle;
  }
  if (cycles) {
    require_roll_in_range(calendar, field, amount);
  } else {
    require_reachable(resolved_moment(calendar, kRoll.name), field, static_cast<double>(amount), kRoll.name);
  }
  shift_in_int32_steps(calendar, field, amount, ucal_roll, kRoll);
  resolved_moment(calendar, kRoll.name);  // a roll leaves fields pending; settle them in this zone
}

int64_t field_difference(UCalendar* calendar, double target, UCalendarDateFields field,
                         std::u16string_view operation) {
  double from = resolved_moment(calendar, operation);
  if (!icu_search_stays_in_range(from, target, field)) {
    if (!is_time_of_day(field))
      return searched_difference(calendar, from, target, field, {operation, kCounted});
    // elapsed time in units of a fixed length
    auto units =
        static_cast<int64_t>(std::trunc((target - from) / static_cast<double>(millis_per_unit(field))));
    set_moment(calendar, from + static_cast<double>(units * millis_per_unit(field)), operation);
    return units;
  }
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = ucal_getFieldDifference(calendar, target, field, &status);
  check_field(status, operation, field, kCounted);
  return units;
}

}  // namespace tivok9::engine
