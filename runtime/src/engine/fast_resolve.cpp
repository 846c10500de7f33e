// Shortcut (see fast_resolve.h). ICU's lenient Gregorian calendar resolves
// such fields as follows, and the shortcut does the same where it is sure:
// the year from the year field (1970 when unset) and the era (AD when
// unset), kept as the extended year; the day from the month (0 when unset)
// and the day of month (1 when unset), the other fields that name a day
// being unset; the time of day from the hour of day (when the 12-hour hour
// and the marker are unset) and the minute, second and millisecond as they
// hold; the moment as that wall time less the zone's offset there, which is
// one offset when no transition lies within two days. ICU then keeps the
// moment, the fields it was given (their stamps too) and the extended year,
// its fields to be computed from the moment when one is read.
#include "engine/fast_resolve.h"

#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/simpletz.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <typeinfo>

#include "engine/civil.h"
#include "engine/held_state.h"
#include "engine/icu_layout.h"
#include "engine/shared_zone.h"
#include "engine/zone_spans.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;
// A wall time's moment lies within a day of it (no zone is a day from GMT);
// a day more on either side leaves room for ICU's search by local time.
constexpr double kQuietReach = 2 * kDay;
// The years read this way: Gregorian, and far inside ICU's range.
constexpr int32_t kFirstYear = 1600;
constexpr int32_t kLastYear = 100000;
// Bounds on the time fields, which ICU adds up in a double.
constexpr int32_t kMostTimeField = 1000000;
// ICU's Gregorian change, unless a calendar is given another.
constexpr double kDefaultGregorianChange = -12219292800000.0;

// The fields that may have been written; no other may, and these others,
// which would name the day, the year or the time another way, must be unset.
constexpr UCalendarDateFields kReadFields[] = {UCAL_YEAR,   UCAL_MONTH,  UCAL_DATE,       UCAL_HOUR_OF_DAY,
                                               UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};
constexpr UCalendarDateFields kUnsetFields[] = {
    UCAL_EXTENDED_YEAR, UCAL_YEAR_WOY,    UCAL_WEEK_OF_YEAR, UCAL_WEEK_OF_MONTH,
    UCAL_DAY_OF_YEAR,   UCAL_DAY_OF_WEEK, UCAL_DOW_LOCAL,    UCAL_DAY_OF_WEEK_IN_MONTH,
    UCAL_JULIAN_DAY,    UCAL_HOUR,        UCAL_AM_PM,        UCAL_MILLISECONDS_IN_DAY};

// A field as ICU's resolution reads it: `unset` when it is not set.
int32_t held_or(const UCalendar* calendar, UCalendarDateFields field, int32_t unset) {
  return HeldState::is_unset(calendar, field) ? unset : HeldState::field(calendar, field);
}

constexpr uint32_t mask_of(std::span<const UCalendarDateFields> fields) {
  uint32_t mask = 0;
  for (UCalendarDateFields field : fields) mask |= 1u << field;
  return mask;
}

bool only_read_fields_written(const UCalendar* calendar) {
  constexpr uint32_t kRead = mask_of(kReadFields), kUnset = mask_of(kUnsetFields);
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i) {
    auto field = static_cast<UCalendarDateFields>(i);
    if ((kRead & (1u << i)) == 0 && HeldState::is_written(calendar, field)) return false;
    if ((kUnset & (1u << i)) != 0 && !HeldState::is_unset(calendar, field)) return false;
  }
  return true;
}

bool is_plain_gregorian(const icu::Calendar& c) {
  if (typeid(c) != typeid(icu::GregorianCalendar) || !c.isLenient()) return false;
  return static_cast<const icu::GregorianCalendar&>(c).getGregorianChange() == kDefaultGregorianChange;
}

// The zone's offset at the wall time, when the calendar's zone is one the
// thread keeps and it has one offset for every moment near, or a zone of
// one fixed offset (as a parse gives an offset read from the text).
std::optional<int32_t> steady_offset_at_wall(const icu::Calendar& c, double wall) {
  const icu::TimeZone& zone = c.getTimeZone();
  if (typeid(zone) == typeid(icu::SimpleTimeZone) && !zone.useDaylightTime()) return zone.getRawOffset();
  if (typeid(zone) != typeid(SharedZone) || !static_cast<const SharedZone&>(zone).kept_by_thread())
    return std::nullopt;
  const auto& shared = static_cast<const SharedZone&>(zone);
  std::optional<QuietSpans> fresh;
  int32_t offset = spans_of(shared, fresh).steady_offset(shared, wall, kQuietReach);
  if (offset == kNoOffset) return std::nullopt;
  return offset;
}

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

std::optional<double> resolve_written_fields(UCalendar* calendar) {
  const icu::Calendar& c = HeldState::of(calendar);
  if (HeldState::time_is_current(calendar) || !is_plain_gregorian(c) || !only_read_fields_written(calendar))
    return std::nullopt;
  bool year_unset = HeldState::is_unset(calendar, UCAL_YEAR);
  int32_t year_of_era = HeldState::field(calendar, UCAL_YEAR);
  int32_t year = year_unset ? 1970 : held_or(calendar, UCAL_ERA, 1) == 0 ? 1 - year_of_era : year_of_era;
  int32_t month = held_or(calendar, UCAL_MONTH, 0);
  int32_t day = held_or(calendar, UCAL_DATE, 1);
  int32_t hour = held_or(calendar, UCAL_HOUR_OF_DAY, 0);
  int32_t minute = HeldState::field(calendar, UCAL_MINUTE);
  int32_t second = HeldState::field(calendar, UCAL_SECOND);
  int32_t millisecond = HeldState::field(calendar, UCAL_MILLISECOND);
  if (!within(year, kFirstYear, kLastYear) || !within(month, 0, 11) || !within(day, 1, 31))
    return std::nullopt;
  for (int32_t value : {hour, minute, second, millisecond})
    if (!within(value, -kMostTimeField, kMostTimeField)) return std::nullopt;
  double days = static_cast<double>(civil::days_from_gregorian({year, month, 1}) + (day - 1));
  double millis_in_day = ((static_cast<double>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  double wall = days * kDay + millis_in_day;
  std::optional<int32_t> offset = steady_offset_at_wall(c, wall);
  if (!offset) return std::nullopt;
  double moment = wall - *offset;
  // What Calendar::updateTime leaves once computeTime found the moment.
  HeldState::set_resolved_time(calendar, moment);
  HeldState::set_internal_field(calendar, UCAL_EXTENDED_YEAR, year);
  return moment;
}

}  // namespace tivok9::engine
