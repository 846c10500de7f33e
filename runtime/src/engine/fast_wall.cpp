// Shortcut (see fast_wall.h). ICU's calendar computes its fields from the
// wall-clock time, the moment plus the zone's raw and daylight offsets at the
// moment; from the change of rules on, its dates are the proleptic Gregorian
// ones, and its weeks start on the calendar's first day of the week, the
// first of a month or a year counting as week 1 when it holds the minimal
// days (else as week 0 of a month, or the last week of the year before), the
// last of a year as week 1 of the next when the next holds as many of it.
#include "engine/fast_wall.h"

#include <unicode/gregocal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/civil.h"
#include "engine/field_rules.h"
#include "engine/held_state.h"
#include "engine/zone_spans.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;
constexpr double kHour = 3600000.0;
// ICU's default start of the Gregorian rules, 1582-10-15 00:00 GMT.
constexpr double kDefaultGregorianChange = static_cast<double>(civil::kGregorianChangeDay) * kDay;
constexpr int64_t kFirstDay = civil::days_from_gregorian({civil::kFirstGregorianYear, 0, 1});
constexpr int64_t kDayPastLast = civil::days_from_gregorian({civil::kLastYear + 1, 0, 1});
constexpr int64_t kEpochJulianDay = 2440588;  // of 1970-01-01

constexpr int64_t floor_mod(int64_t a, int64_t b) { return a - civil::detail::floor_div(a, b) * b; }

// ICU's Gregorian calendar with its default change of rules, or null.
const icu::GregorianCalendar* plain_gregorian(const UCalendar* calendar) {
  const icu::Calendar& object = HeldState::of(calendar);
  if (typeid(object) != typeid(icu::GregorianCalendar)) return nullptr;
  const auto& gregorian = static_cast<const icu::GregorianCalendar&>(object);
  return gregorian.getGregorianChange() == kDefaultGregorianChange ? &gregorian : nullptr;
}

// What the calendar shows at a moment.
struct Wall {
  ZoneOffsets offsets;
  int64_t days = 0;  // from 1970-01-01 to the wall-clock date
  int32_t millis_in_day = 0;
  civil::Date date;
};

// The wall-clock time at the moment, from the zone's spans of offsets;
// nullopt outside the Gregorian years the shortcuts reason about, or where
// the zone has no transitions to read.
std::optional<Wall> wall_at(const icu::Calendar& calendar, double moment) {
  const icu::BasicTimeZone* zone = basic_zone(calendar.getTimeZone());
  if (zone == nullptr) return std::nullopt;
  std::optional<QuietSpans> fresh;
  std::optional<ZoneOffsets> offsets = spans_of(*zone, fresh).offsets(*zone, moment);
  if (!offsets) return std::nullopt;
  double wall = moment + offsets->total();
  double days = std::floor(wall / kDay);
  if (!(days >= kFirstDay && days < kDayPastLast)) return std::nullopt;
  Wall w{*offsets, static_cast<int64_t>(days), static_cast<int32_t>(wall - days * kDay), {}};
  w.date = civil::gregorian_from_days(w.days);
  return w;
}

// The zone's whole offset at the calendar's moment, as ICU's add reads it:
// from the fields where they are computed, else from the zone's spans;
// nullopt outside the Gregorian years reasoned about.
std::optional<int32_t> offset_at(const UCalendar* calendar, const icu::Calendar& object, double moment) {
  if (HeldState::fields_are_current(calendar)) {
    if (!civil::in_gregorian_years(HeldState::field(calendar, UCAL_EXTENDED_YEAR))) return std::nullopt;
    return HeldState::field(calendar, UCAL_ZONE_OFFSET) + HeldState::field(calendar, UCAL_DST_OFFSET);
  }
  std::optional<Wall> wall = wall_at(object, moment);
  return wall ? std::optional<int32_t>(wall->offsets.total()) : std::nullopt;
}

// 1 for Sunday to 7 for Saturday; 1970-01-01 was a Thursday.
int32_t day_of_week(int64_t days) { return static_cast<int32_t>(floor_mod(days + 4, 7)) + 1; }

// The calendar's weeks.
struct Weeks {
  int32_t first_day;  // of the week, 1 for Sunday
  int32_t minimal_days;

  // 0 for the week's first day to 6 for its last.
  int32_t place(int64_t days) const { return static_cast<int32_t>(floor_mod(days + 5 - first_day, 7)); }

  // The week of a day in a month or year starting on `start`, 0 for a
  // first week too short to count.
  int64_t number(int64_t start, int64_t days) const {
    int32_t lead = place(start);
    return (days - start + lead) / 7 + (7 - lead >= minimal_days ? 1 : 0);
  }
};

Weeks weeks_of(const icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  return {calendar.getFirstDayOfWeek(status), calendar.getMinimalDaysInFirstWeek()};
}

int64_t first_day_of_year(int64_t year) { return civil::days_from_gregorian({year, 0, 1}); }

int64_t year_length(int64_t year) { return civil::is_gregorian_leap_year(year) ? 366 : 365; }

struct YearWeek {
  int64_t year;
  int64_t week;
};

YearWeek week_of_year(const Weeks& weeks, const Wall& wall, int64_t year_start) {
  int64_t year = wall.date.year;
  int64_t week = weeks.number(year_start, wall.days);
  if (week == 0) return {year - 1, weeks.number(year_start - year_length(year - 1), wall.days)};
  int64_t next_year = year_start + year_length(year);
  int64_t last_of_week = wall.days + 6 - weeks.place(wall.days);
  if (last_of_week >= next_year && 7 - weeks.place(next_year) >= weeks.minimal_days) return {year + 1, 1};
  return {year, week};
}

// Every field as ICU computes it from the wall-clock time. Years within
// the Gregorian years reasoned about, and every other count, fit in int32.
void fields_at(const icu::Calendar& calendar, const Wall& wall, int32_t (&fields)[UCAL_FIELD_COUNT]) {
  auto narrow = [](int64_t value) { return static_cast<int32_t>(value); };
  Weeks weeks = weeks_of(calendar);
  int64_t year_start = first_day_of_year(wall.date.year);
  YearWeek year_week = week_of_year(weeks, wall, year_start);
  int32_t hour = wall.millis_in_day / static_cast<int32_t>(kHour);
  fields[UCAL_ERA] = 1;  // every year of the Gregorian rules is after Christ
  fields[UCAL_YEAR] = fields[UCAL_EXTENDED_YEAR] = narrow(wall.date.year);
  fields[UCAL_MONTH] = wall.date.month;
  fields[UCAL_DATE] = wall.date.day;
  fields[UCAL_DAY_OF_YEAR] = narrow(wall.days - year_start + 1);
  fields[UCAL_DAY_OF_WEEK] = day_of_week(wall.days);
  fields[UCAL_DOW_LOCAL] = weeks.place(wall.days) + 1;
  fields[UCAL_DAY_OF_WEEK_IN_MONTH] = (wall.date.day - 1) / 7 + 1;
  fields[UCAL_WEEK_OF_MONTH] = narrow(weeks.number(wall.days - wall.date.day + 1, wall.days));
  fields[UCAL_WEEK_OF_YEAR] = narrow(year_week.week);
  fields[UCAL_YEAR_WOY] = narrow(year_week.year);
  fields[UCAL_AM_PM] = hour / 12;
  fields[UCAL_HOUR] = hour % 12;
  fields[UCAL_HOUR_OF_DAY] = hour;
  fields[UCAL_MINUTE] = wall.millis_in_day / 60000 % 60;
  fields[UCAL_SECOND] = wall.millis_in_day / 1000 % 60;
  fields[UCAL_MILLISECOND] = wall.millis_in_day % 1000;
  fields[UCAL_MILLISECONDS_IN_DAY] = wall.millis_in_day;
  fields[UCAL_ZONE_OFFSET] = wall.offsets.raw;
  fields[UCAL_DST_OFFSET] = wall.offsets.dst;
  fields[UCAL_JULIAN_DAY] = narrow(wall.days + kEpochJulianDay);
  fields[UCAL_IS_LEAP_MONTH] = 0;
}

// ICU's computation of every field from the wall-clock time, left in the calendar.
void set_fields(UCalendar* calendar, const icu::Calendar& object, const Wall& wall) {
  int32_t fields[UCAL_FIELD_COUNT];
  fields_at(object, wall, fields);
  HeldState::set_computed_fields(calendar, fields);
}

// ICU's add of months or years: the field's value moved by the amount,
// written, and the day of month pinned to the length of the month the
// write lands in. ICU reads the field first, computing the fields from the
// moment; its write then finds them so.
bool add_months(UCalendar* calendar, const icu::Calendar& object, UCalendarDateFields field, int32_t amount) {
  if (!object.isLenient()) return false;
  int64_t year = HeldState::field(calendar, UCAL_EXTENDED_YEAR);
  int32_t month = HeldState::field(calendar, UCAL_MONTH);
  int32_t day = HeldState::field(calendar, UCAL_DATE);
  int64_t written = int64_t{HeldState::field(calendar, field)} + amount;
  if (!civil::in_gregorian_years(year) || written < std::numeric_limits<int32_t>::min() ||
      written > std::numeric_limits<int32_t>::max())
    return false;
  int64_t month_index = year * 12 + month + (field == UCAL_MONTH ? amount : int64_t{amount} * 12);
  int64_t new_year = civil::detail::floor_div(month_index, 12);
  if (!civil::in_gregorian_years(new_year)) return false;
  int32_t length = civil::gregorian_month_length(new_year, static_cast<int32_t>(month_index - new_year * 12));
  HeldState::keep_computed_fields(calendar);
  ucal_set(calendar, field, static_cast<int32_t>(written));
  if (day > length) ucal_set(calendar, UCAL_DATE, length);
  return true;
}

// How ICU's add moves the moment for a field: by a length, keeping the
// wall-clock time or not.
struct Step {
  double millis;
  bool keeps_wall_time;
};

std::optional<Step> step_of(UCalendarDateFields field) {
  switch (field) {
    case UCAL_DATE:
    case UCAL_DAY_OF_YEAR:
    case UCAL_DAY_OF_WEEK:
    case UCAL_DOW_LOCAL:
      return Step{kDay, true};
    case UCAL_WEEK_OF_YEAR:
    case UCAL_WEEK_OF_MONTH:
    case UCAL_DAY_OF_WEEK_IN_MONTH:
      return Step{7 * kDay, true};
    case UCAL_AM_PM:
      return Step{12 * kHour, true};
    case UCAL_HOUR:
    case UCAL_HOUR_OF_DAY:
      return Step{kHour, false};
    case UCAL_MINUTE:
      return Step{60000, false};
    case UCAL_SECOND:
      return Step{1000, false};
    case UCAL_MILLISECOND:
    case UCAL_MILLISECONDS_IN_DAY:
      return Step{1, false};
    default:
      return std::nullopt;
  }
}

// No offset is as far as a day from GMT: a zone that keeps one offset
// through this window around a wall-clock time, read as if in GMT, keeps it
// at every moment the wall-clock time may stand for, and no change of
// offset repeats or skips that wall-clock time.
constexpr double kSteadyAroundWall = kDay;

// Whether the fields resolve as resolve_writes reads them: every field
// computed from a moment or written since, the written ones among those it
// reads and small.
bool resolves_by_date_and_hour(const UCalendar* calendar) {
  static constexpr UCalendarDateFields kReadWrites[] = {
      UCAL_YEAR, UCAL_MONTH, UCAL_DATE, UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};
  constexpr int32_t kSmallWrite = 100000;
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i) {
    auto field = static_cast<UCalendarDateFields>(i);
    if (HeldState::is_unset(calendar, field)) return false;
    if (!HeldState::is_written(calendar, field)) continue;
    if (std::find(std::begin(kReadWrites), std::end(kReadWrites), field) == std::end(kReadWrites))
      return false;
    if (std::abs(int64_t{HeldState::field(calendar, field)}) > kSmallWrite) return false;
  }
  return true;
}

}  // namespace

bool compute_fields(UCalendar* calendar) {
  if (!HeldState::time_is_current(calendar) || HeldState::fields_are_current(calendar)) return false;
  const icu::GregorianCalendar* gregorian = plain_gregorian(calendar);
  if (gregorian == nullptr) return false;
  std::optional<Wall> wall = wall_at(*gregorian, HeldState::time(calendar));
  if (!wall) return false;
  set_fields(calendar, *gregorian, *wall);
  return true;
}

// ICU resolves the date from the day of month, its year the extended year
// unless the year was written later, and the time of day from the hour of
// day, each value added to the larger units' start without normalizing it.
// The zone's offset, the same all around the wall-clock time, is then the
// one ICU reads for it, whatever its choice for repeated and skipped times.
bool resolve_writes(UCalendar* calendar) {
  if (HeldState::time_is_current(calendar)) return false;
  const icu::GregorianCalendar* gregorian = plain_gregorian(calendar);
  if (gregorian == nullptr || !gregorian->isLenient() || !resolves_by_date_and_hour(calendar)) return false;
  auto field = [&](UCalendarDateFields f) { return int64_t{HeldState::field(calendar, f)}; };
  int64_t year = field(UCAL_EXTENDED_YEAR);
  if (HeldState::is_newer(calendar, UCAL_YEAR, UCAL_EXTENDED_YEAR))
    year = field(UCAL_ERA) == 0 ? 1 - field(UCAL_YEAR) : field(UCAL_YEAR);
  int64_t month_index = year * 12 + field(UCAL_MONTH);
  int64_t month_year = civil::detail::floor_div(month_index, 12);
  if (!civil::in_gregorian_years(month_year)) return false;
  auto month = static_cast<int32_t>(month_index - month_year * 12);
  int64_t days = civil::days_from_gregorian({month_year, month, 1}) + field(UCAL_DATE) - 1;
  double millis_in_day =
      ((static_cast<double>(field(UCAL_HOUR_OF_DAY)) * 60 + static_cast<double>(field(UCAL_MINUTE))) * 60 +
       static_cast<double>(field(UCAL_SECOND))) *
          1000 +
      static_cast<double>(field(UCAL_MILLISECOND));
  double wall = static_cast<double>(days) * kDay + millis_in_day;
  const icu::BasicTimeZone* zone = basic_zone(gregorian->getTimeZone());
  if (zone == nullptr || !(std::abs(wall) < 1e17)) return false;
  std::optional<QuietSpans> fresh;
  int32_t offset = spans_of(*zone, fresh).steady_offset(*zone, wall, kSteadyAroundWall);
  if (offset == kNoOffset) return false;
  double moment = wall - offset;
  std::optional<Wall> at_moment = wall_at(*gregorian, moment);
  if (!at_moment) return false;
  HeldState::set_resolved_time(calendar, moment);
  set_fields(calendar, *gregorian, *at_moment);
  return true;
}

// With the same offset at both ends, the wall-clock time ICU keeps is the
// moment's: ICU moves the moment by the length and finds nothing to repair.
bool add_at_moment(UCalendar* calendar, UCalendarDateFields field, int32_t amount) {
  if (amount == 0 || !HeldState::time_is_current(calendar)) return false;
  const icu::GregorianCalendar* gregorian = plain_gregorian(calendar);
  if (gregorian == nullptr) return false;
  if (changes_month_length(field))
    return (HeldState::fields_are_current(calendar) || compute_fields(calendar)) &&
           add_months(calendar, *gregorian, field, amount);
  std::optional<Step> step = step_of(field);
  if (!step) return false;
  double from = HeldState::time(calendar);
  double to = from + static_cast<double>(amount) * step->millis;
  std::optional<int32_t> start_offset = offset_at(calendar, *gregorian, from);
  std::optional<Wall> end = wall_at(*gregorian, to);
  if (!start_offset || !end) return false;
  if (step->keeps_wall_time && *start_offset != end->offsets.total()) return false;
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(calendar, to, &status);
  if (U_FAILURE(status)) return false;
  if (step->keeps_wall_time) set_fields(calendar, *gregorian, *end);
  return true;
}

}  // namespace tivok9::engine
