// ICU's field difference finds the count n whose add(field, n) brackets the
// target: the greatest n with add(n) <= target going forward, the n nearest
// zero with add(n) >= target going back. That search is exact because
// add(n) grows with n, which holds for every zone whose offsets, reduced to
// less than a day as ICU reduces them, lie within a day of one another.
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

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/calendar.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;
// Wall times three days or more from the target's are ordered as their
// moments are. No transition may lie nearer the target than this window,
// which covers the moments of every nearer wall time, shifted by the start's
// and the target's offsets (less than a day apart).
constexpr double kQuietWindow = 6 * kDay;
// ICU's calendar is Gregorian from 15 October 1582; from the year after on,
// month lengths and dates are those of std::chrono.
constexpr int32_t kFirstGregorianYear = 1583;
constexpr int kMostSteps = 4;

struct WallFields {
  double moment = 0;
  int32_t offset = 0;  // zone plus daylight saving
  int32_t millis_in_day = 0;
  int32_t year = 0;    // extended year
  int32_t month = 0;   // 0 to 11
  int32_t day = 0;
};

std::optional<WallFields> wall_fields(const UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  WallFields f;
  f.moment = ucal_getMillis(calendar, &status);
  f.offset = ucal_get(calendar, UCAL_ZONE_OFFSET, &status) + ucal_get(calendar, UCAL_DST_OFFSET, &status);
  f.millis_in_day = ucal_get(calendar, UCAL_MILLISECONDS_IN_DAY, &status);
  f.year = ucal_get(calendar, UCAL_EXTENDED_YEAR, &status);
  f.month = ucal_get(calendar, UCAL_MONTH, &status);
  f.day = ucal_get(calendar, UCAL_DATE, &status);
  if (U_FAILURE(status)) return std::nullopt;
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
  using namespace std::chrono;
  int64_t month_index = static_cast<int64_t>(start.year) * 12 + start.month + n;
  int64_t year = month_index >= 0 ? month_index / 12 : (month_index - 11) / 12;
  auto month = static_cast<unsigned>(month_index - year * 12 + 1);
  year_month_day_last last{std::chrono::year(static_cast<int>(year)), month_day_last(std::chrono::month(month))};
  unsigned day = std::min(static_cast<unsigned>(start.day), static_cast<unsigned>(last.day()));
  sys_days date = year_month_day{last.year(), last.month(), std::chrono::day(day)};
  return static_cast<double>(date.time_since_epoch().count()) * kDay + start.millis_in_day;
}

// A calendar of this thread in the same zone as a date's, kept for the zone
// with the spans between transitions it has met: ICU builds a transition
// anew for every query, which costs more than all the counting.
class ZoneProbe {
 public:
  explicit ZoneProbe(CalendarPtr calendar) : calendar_(std::move(calendar)) {}

  UCalendar* get() const { return calendar_.get(); }

  // Whether the zone changes its offset within the quiet window of `moment`.
  std::optional<bool> transition_near(double moment) {
    double from = moment - kQuietWindow, to = moment + kQuietWindow;
    for (const Quiet& quiet : quiet_)
      if (quiet.after < from && to < quiet.before) return false;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(get(), from, &status);
    UDate next = 0, previous = 0;
    bool has_next = ucal_getTimeZoneTransitionDate(get(), UCAL_TZ_TRANSITION_NEXT_INCLUSIVE, &next, &status);
    bool has_previous = ucal_getTimeZoneTransitionDate(get(), UCAL_TZ_TRANSITION_PREVIOUS_INCLUSIVE, &previous, &status);
    if (U_FAILURE(status)) return std::nullopt;
    Quiet quiet{has_previous ? previous : -std::numeric_limits<double>::infinity(),
                has_next ? next : std::numeric_limits<double>::infinity()};
    quiet_[next_slot_++ % quiet_.size()] = quiet;
    return !(to < quiet.before);
  }

 private:
  // No transition lies strictly between these two moments.
  struct Quiet {
    double after = 0, before = 0;
  };
  CalendarPtr calendar_;
  std::array<Quiet, 8> quiet_{};
  size_t next_slot_ = 0;
};

ZoneProbe* zone_probe(const UCalendar* calendar) {
  constexpr size_t kMostZones = 64;
  thread_local std::unordered_map<std::u16string, ZoneProbe> probes;
  UChar id[128];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucal_getTimeZoneID(calendar, id, 128, &status);
  if (U_FAILURE(status) || length >= 128) return nullptr;
  std::u16string zone(id, static_cast<size_t>(length));
  auto found = probes.find(zone);
  if (found == probes.end()) {
    if (probes.size() >= kMostZones) probes.clear();
    found = probes.emplace(std::move(zone), ZoneProbe(clone_calendar(calendar))).first;
  }
  return &found->second;
}

std::optional<WallFields> wall_fields_at(UCalendar* probe, double moment) {
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(probe, moment, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return wall_fields(probe);
}

}  // namespace

std::optional<UnitCounts> count_units(const UCalendar* from, double target) {
  // The start calendar itself is only asked its moment: reading its fields
  // would resolve any it holds unresolved, which ICU's count on a copy does not.
  UErrorCode status = U_ZERO_ERROR;
  double start_moment = ucal_getMillis(from, &status);
  if (U_FAILURE(status) || !std::isfinite(target)) return std::nullopt;
  if (start_moment == target) return UnitCounts{0, 0, 0, 0};
  ZoneProbe* probe = zone_probe(from);
  if (probe == nullptr) return std::nullopt;
  std::optional<bool> near = probe->transition_near(target);
  if (!near || *near) return std::nullopt;
  std::optional<WallFields> start = wall_fields_at(probe->get(), start_moment);
  std::optional<WallFields> end = wall_fields_at(probe->get(), target);
  if (!end) return std::nullopt;
  // Offsets a day or more apart: ICU's wall-time repair reduces their
  // difference modulo a day, which these counts do not follow.
  if (std::abs(static_cast<double>(start->offset) - end->offset) >= kDay) return std::nullopt;

  bool forward = start->moment < target;
  double start_wall = start->moment + start->offset;
  double target_wall = target + end->offset;
  double day_guess = std::floor((target_wall - start_wall) / kDay);
  if (!(std::abs(day_guess) < 1e12)) return std::nullopt;
  auto day_wall = [&](int64_t n) { return start_wall + static_cast<double>(n) * kDay; };
  std::optional<int64_t> days = bracket(day_wall, target_wall, forward, static_cast<int64_t>(day_guess));
  if (!days || !fits_int32(*days)) return std::nullopt;

  UnitCounts counts;
  counts.days = *days;
  counts.weeks = *days / 7;
  if (start->year >= kFirstGregorianYear && end->year >= kFirstGregorianYear &&
      start->year <= 1'000'000 && end->year <= 1'000'000) {
    int64_t month_guess = (static_cast<int64_t>(end->year) - start->year) * 12 + (end->month - start->month);
    auto wall = [&](int64_t n) { return month_wall(*start, n); };
    if (std::optional<int64_t> months = bracket(wall, target_wall, forward, month_guess)) {
      counts.months = *months;
      counts.years = *months / 12;
    }
  }
  return counts;
}

}  // namespace tivok9::engine
