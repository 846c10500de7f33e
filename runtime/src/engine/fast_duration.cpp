// Shortcut (see fast_duration.h). ICU's field difference finds the count n
// whose add(field, n) brackets the target: the greatest n with add(n) <=
// target going forward, the n nearest zero with add(n) >= target going back.
// That search is exact because add(n) grows with n, which holds for every zone
// whose offsets, reduced to less than a day as ICU reduces them, lie within a
// day of one another.
//
// add(day, n) keeps the wall-clock time: with the start's wall time Ls, its
// result is the wall time Ls + n days read in the zone. Near the target,
// where the zone has one offset Ot, that reading is exact: wall - Ot. Far
// from it (three days or more), any offset in (-24 h, 24 h) keeps the order
// of the wall times. So the bracket of the wall times, Ls + n days against
// the target's wall time Lt, is ICU's bracket. Weeks are adds of 7 days, so
// they are the days divided by 7; months keep the time of day and pin the day
// of month, and years are adds of 12 months.
#include "engine/fast_duration.h"

#include <unicode/calendar.h>

#include <cmath>
#include <limits>

#include "engine/civil.h"
#include "engine/zone_spans.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;
// Wall times three days or more from the target's are ordered as their
// moments are. No transition may lie nearer the target than this window,
// which covers the moments of every nearer wall time, shifted by the start's
// and the target's offsets (less than a day apart).
constexpr double kQuietWindow = 6 * kDay;
constexpr int kMostSteps = 4;

struct WallFields {
  double moment = 0;
  int32_t offset = 0;  // zone plus daylight saving
  int32_t millis_in_day = 0;
  civil::Date date;  // proleptic Gregorian
};

// The fields ICU's calendar computes at the moment with that offset: the
// wall-clock date read from the moment plus the offset.
WallFields wall_fields(double moment, int32_t offset) {
  WallFields f;
  f.moment = moment;
  f.offset = offset;
  double wall = moment + f.offset;
  double days = std::floor(wall / kDay);
  f.millis_in_day = static_cast<int32_t>(wall - days * kDay);
  f.date = civil::gregorian_from_days(static_cast<int64_t>(days));
  return f;
}

// ICU's count for wall times wall(n) that grow with n, given a guess near
// it; nullopt when the guess is too far off to trust.
template <class Wall>
std::optional<int64_t> bracket(Wall wall, double target_wall, bool forward, int64_t guess) {
  int64_t n = guess;
  for (int step = 0; wall(n) > target_wall; ++step, --n)
    if (step == kMostSteps) return std::nullopt;
  for (int step = 0; wall(n + 1) <= target_wall; ++step, ++n)
    if (step == kMostSteps) return std::nullopt;
  // n is now the greatest count whose wall time is not past the target's.
  if (forward) return std::max<int64_t>(n, 0);
  int64_t reaching = wall(n) == target_wall ? n : n + 1;
  return std::min<int64_t>(reaching, 0);
}

bool fits_int32(int64_t count) {
  return count >= std::numeric_limits<int32_t>::min() && count <= std::numeric_limits<int32_t>::max();
}

// The wall time, in ms since 1970 read as if the zone were GMT, of the start
// moved by n months: the day of month pinned to the new month's length.
double month_wall(const WallFields& start, int64_t n) {
  int64_t month_index = start.date.year * 12 + start.date.month + n;
  int64_t year = month_index >= 0 ? month_index / 12 : (month_index - 11) / 12;
  auto month = static_cast<int32_t>(month_index - year * 12);
  int32_t day = std::min(start.date.day, civil::gregorian_month_length(year, month));
  return static_cast<double>(civil::days_from_gregorian({year, month, day})) * kDay + start.millis_in_day;
}

}  // namespace

std::optional<UnitCounts> count_units(const UCalendar* from, double target) {
  // The start calendar itself is only asked its moment: reading its fields
  // would resolve any it holds unresolved, which ICU's count on a copy does not.
  UErrorCode status = U_ZERO_ERROR;
  double start_moment = ucal_getMillis(from, &status);
  if (U_FAILURE(status) || !std::isfinite(target)) return std::nullopt;
  if (start_moment == target) return UnitCounts{0, 0, 0, 0};
  const icu::TimeZone& zone = reinterpret_cast<const icu::Calendar*>(from)->getTimeZone();
  const icu::BasicTimeZone* basic = basic_zone(zone);
  if (basic == nullptr) return std::nullopt;
  std::optional<QuietSpans> fresh;
  QuietSpans& spans = spans_of(*basic, fresh);
  int32_t end_offset = spans.steady_offset(*basic, target, kQuietWindow);
  int32_t start_offset = spans.offset(*basic, start_moment);
  if (end_offset == kNoOffset || start_offset == kNoOffset) return std::nullopt;
  WallFields start = wall_fields(start_moment, start_offset);
  WallFields end = wall_fields(target, end_offset);
  // Offsets a day or more apart: ICU's wall-time repair reduces their
  // difference modulo a day, which these counts do not follow.
  if (std::abs(static_cast<double>(start.offset) - end.offset) >= kDay) return std::nullopt;

  bool forward = start.moment < target;
  double start_wall = start.moment + start.offset;
  double target_wall = target + end.offset;
  double day_guess = std::floor((target_wall - start_wall) / kDay);
  if (!(std::abs(day_guess) < 1e12)) return std::nullopt;
  auto day_wall = [&](int64_t n) { return start_wall + static_cast<double>(n) * kDay; };
  std::optional<int64_t> days = bracket(day_wall, target_wall, forward, static_cast<int64_t>(day_guess));
  if (!days || !fits_int32(*days)) return std::nullopt;

  UnitCounts counts;
  counts.days = *days;
  counts.weeks = *days / 7;
  if (civil::in_gregorian_years(start.date.year) && civil::in_gregorian_years(end.date.year)) {
    int64_t month_guess = (end.date.year - start.date.year) * 12 + (end.date.month - start.date.month);
    auto wall = [&](int64_t n) { return month_wall(start, n); };
    if (std::optional<int64_t> months = bracket(wall, target_wall, forward, month_guess)) {
      counts.months = *months;
      counts.years = *months / 12;
    }
  }
  return counts;
}

}  // namespace tivok9::engine
