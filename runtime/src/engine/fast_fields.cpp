// Shortcuts for writes and clears of fields (see fast_fields.h).
#include "engine/fast_fields.h"

#include <unicode/calendar.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/calendar.h"
#include "engine/civil.h"
#include "engine/field_rules.h"
#include "engine/held_state.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;

int32_t read(UCalendar* calendar, UCalendarDateFields field) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_get(calendar, field, &status);
  check(status, u"ucal->set");
  return value;
}

// Days one unit of the field can move a resolved date by, at most.
double days_per_unit(UCalendarDateFields field) {
  switch (field) {
    case UCAL_YEAR:
    case UCAL_EXTENDED_YEAR:
    case UCAL_YEAR_WOY:
      return 366;
    case UCAL_MONTH:
      return 31;
    case UCAL_WEEK_OF_YEAR:
    case UCAL_WEEK_OF_MONTH:
    case UCAL_DAY_OF_WEEK_IN_MONTH:
      return 7;
    case UCAL_AM_PM:
      return 0.5;
    case UCAL_HOUR:
    case UCAL_HOUR_OF_DAY:
      return 1.0 / 24;
    case UCAL_MINUTE:
      return 1.0 / 1440;
    case UCAL_SECOND:
      return 1.0 / 86400;
    case UCAL_MILLISECOND:
    case UCAL_MILLISECONDS_IN_DAY:
    case UCAL_ZONE_OFFSET:
    case UCAL_DST_OFFSET:
      return 1.0 / 86400000;
    default:  // the days of month, year and week, the Julian day, the leap-month flag
      return 1;
  }
}

// ICU resolves a date from its fields by sums of the fields times their
// units (a year at most 366 days, a month 31, ...), from an epoch some
// millions of days back; while those sums stay this small, the moment stays
// hundreds of millions of days away from either end of the range, which
// lie over two thousand million days from 1970.
constexpr double kFieldSumDays = 5e8;

bool is_year_like(UCalendarDateFields field) {
  return field == UCAL_ERA || field == UCAL_YEAR || field == UCAL_EXTENDED_YEAR || field == UCAL_YEAR_WOY;
}

// The field sums, with the writes standing in for the values they replace.
bool field_sums_are_small(const UCalendar* calendar, std::span<const FieldWrite> writes) {
  auto value_of = [&](UCalendarDateFields field) {
    auto write =
        std::find_if(writes.rbegin(), writes.rend(), [&](const FieldWrite& w) { return w.field == field; });
    return write != writes.rend() ? write->value : HeldState::field(calendar, field);
  };
  int32_t era = value_of(UCAL_ERA);
  if (era != 0 && era != 1) return false;  // only the two eras of ICU's Gregorian calendar are reasoned about
  double days = 0;
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i) {
    auto field = static_cast<UCalendarDateFields>(i);
    days += std::abs(static_cast<double>(value_of(field))) * days_per_unit(field);
  }
  return days <= kFieldSumDays;
}

}  // namespace

// The moment alone decides while nothing is written. With writes, it decides
// when ICU is to compute the fields from it (the fields it holds are stale
// then): each small write of a field other than a year's replaces a value
// that agrees with the moment, moving it by less than kSmallValueReach.
// Otherwise the fields decide, as ICU resolves from them.
bool resolves_far_from_ends(const UCalendar* calendar, std::span<const FieldWrite> writes) {
  auto is_small = [](const FieldWrite& w) { return std::abs(static_cast<int64_t>(w.value)) <= kSmallValue; };
  if (!std::all_of(writes.begin(), writes.end(), is_small)) return false;
  if (writes.empty() && HeldState::time_is_current(calendar))
    return !near_range_end(HeldState::time(calendar), kSmallValueReach);
  if (HeldState::fields_await_moment(calendar)) {
    if (std::any_of(writes.begin(), writes.end(), [](const FieldWrite& w) { return is_year_like(w.field); }))
      return false;
    double reach = static_cast<double>(writes.size() + 1) * kSmallValueReach;
    return !near_range_end(HeldState::time(calendar), reach);
  }
  return field_sums_are_small(calendar, writes);
}

namespace {

// The length of a month in ICU's calendar, the month counted on from the
// year's first and carrying into the year; nullopt outside the Gregorian
// years the shortcuts reason about.
std::optional<int32_t> gregorian_month_length(int64_t extended_year, int64_t month) {
  int64_t year = extended_year + (month >= 0 ? month / 12 : (month - 11) / 12);
  auto month_of_year = static_cast<int32_t>(month - (year - extended_year) * 12);
  if (!civil::in_gregorian_years(year)) return std::nullopt;
  return civil::gregorian_month_length(year, month_of_year);
}

constexpr int32_t kShortestMonth = 28;

// The day of month a calendar whose moment is current but whose fields are
// not yet computed from it will show, as ICU computes it: the wall-clock date
// of the moment plus the zone's offset, asked as ICU's calendar asks it;
// nullopt outside the Gregorian years the shortcuts reason about.
std::optional<int32_t> day_of_month_at_moment(const UCalendar* calendar) {
  constexpr double kFirstMoment = civil::days_from_gregorian({civil::kFirstGregorianYear, 0, 1}) * kDay;
  constexpr double kMomentPastLast = civil::days_from_gregorian({civil::kLastYear + 1, 0, 1}) * kDay;
  double moment = HeldState::time(calendar);
  if (!(moment >= kFirstMoment && moment < kMomentPastLast)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  int32_t raw = 0, dst = 0;
  HeldState::of(calendar).getTimeZone().getOffset(moment, false, raw, dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  return civil::gregorian_from_days(static_cast<int64_t>(std::floor((moment + raw + dst) / kDay))).day;
}

// Whether a calendar whose fields pend resolves to one of the first 28 days
// of a month. It does when the only fields written since its last resolution
// are the year, month and day of month, so that ICU resolves the date from
// the day of month (the other fields hold a resolved moment's values, or a
// cleared one's zero), and that day lies between 1 and 27: a month of any
// number carries into the year alone, and the wall-clock time, kept, moves
// the date by a day at most where the zone skips it.
bool pending_day_is_early(const UCalendar* calendar) {
  static constexpr UCalendarDateFields kDateWrites[] = {UCAL_YEAR, UCAL_MONTH, UCAL_DATE, UCAL_EXTENDED_YEAR};
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i) {
    auto field = static_cast<UCalendarDateFields>(i);
    if (HeldState::is_written(calendar, field) &&
        std::find(std::begin(kDateWrites), std::end(kDateWrites), field) == std::end(kDateWrites))
      return false;
  }
  int32_t day = HeldState::field(calendar, UCAL_DATE);
  return !HeldState::is_unset(calendar, UCAL_DATE) && day >= 1 && day < kShortestMonth;
}

// Whether the date, resolved as ICU would, falls on one of the first 28
// days of its month, told without resolving it; false when unsure.
bool resolves_to_early_day(const UCalendar* calendar) {
  if (HeldState::fields_are_current(calendar)) return HeldState::field(calendar, UCAL_DATE) <= kShortestMonth;
  if (HeldState::time_is_current(calendar)) {
    std::optional<int32_t> day = day_of_month_at_moment(calendar);
    return day && *day <= kShortestMonth;
  }
  return pending_day_is_early(calendar);
}

// The day of month set_field pins after the write (0 when the day fits the
// month it lands in), reading the date as it stands on one copy and the new
// month's length by the Gregorian rules (as ICU's calendar gives it, for the
// day 1 of the month the write lands in), without the copies ICU's actual
// maximum makes; nullopt where those rules do not hold. A date known to fall
// on one of the first 28 days needs no copy.
std::optional<int32_t> gregorian_pinned_day(const UCalendar* calendar, UCalendarDateFields field,
                                            int32_t value) {
  if (resolves_to_early_day(calendar)) return 0;
  CalendarPtr probe = clone_calendar(calendar);
  int32_t day = read(probe.get(), UCAL_DATE);
  if (day <= kShortestMonth) return 0;
  int64_t year = read(probe.get(), UCAL_EXTENDED_YEAR);
  int64_t month = read(probe.get(), UCAL_MONTH);
  if (field == UCAL_MONTH) month = value;
  if (field == UCAL_EXTENDED_YEAR) year = value;
  if (field == UCAL_YEAR) year = read(probe.get(), UCAL_ERA) == 0 ? 1 - int64_t{value} : value;
  std::optional<int32_t> last_day = gregorian_month_length(year, month);
  if (!last_day) return std::nullopt;
  return day > *last_day ? *last_day : 0;
}

}  // namespace

// A write whose value is small, to a lenient calendar that resolves far from
// the ends of the range, passes the range check without a copy (a strict one
// may refuse to resolve the fields that pend).
bool set_field_directly(UCalendar* calendar, UCalendarDateFields field, int32_t value) {
  if (field == UCAL_ERA || !ucal_getAttribute(calendar, UCAL_LENIENT) || std::abs(static_cast<int64_t>(value)) > kSmallValue ||
      !resolves_far_from_ends(calendar, {}))
    return false;
  std::optional<int32_t> day = changes_month_length(field) ? gregorian_pinned_day(calendar, field, value) : 0;
  if (!day) return false;
  HeldState::keep_computed_fields(calendar);
  ucal_set(calendar, field, value);
  if (*day != 0) ucal_set(calendar, UCAL_DATE, *day);
  return true;
}

bool clears_within_range(const UCalendar* calendar, UCalendarDateFields field) {
  return field != UCAL_ERA && ucal_getAttribute(calendar, UCAL_LENIENT) && resolves_far_from_ends(calendar, {});
}

}  // namespace tivok9::engine
