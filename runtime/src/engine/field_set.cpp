// Rules for writes to fields: ICU's lenient set, refused where it would land
// beyond the range, with the day of month pinned and the era kept. set_field
// chooses between them and the shortcut of fast_fields.h.
#include <cstdlib>

#include "engine/calendar.h"
#include "engine/fast_fields.h"
#include "engine/fast_paths.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"

namespace tivok9::engine {

namespace {

constexpr std::u16string_view kOperation = u"ucal->set";

int32_t read(UCalendar* calendar, UCalendarDateFields field) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_get(calendar, field, &status);
  check(status, kOperation);
  return value;
}

double moment(UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  double millis = ucal_getMillis(calendar, &status);
  check(status, kOperation);
  return millis;
}

// Refuses a write that would land beyond the calendar's range, where ICU's
// field arithmetic wraps around without a word. The write is made on a copy
// to see where it lands, unless the value is too small to get there; a large
// value is first estimated, since ICU could wrap on the copy too. An era
// write keeps the year's number (as set_field makes it), which moves the
// date to the other side of year 1 whatever the value.
void require_write_in_range(const UCalendar* calendar, UCalendarDateFields field, int32_t value) {
  CalendarPtr probe = clone_calendar(calendar);
  bool mirrors_year = field == UCAL_ERA;
  if (std::abs(static_cast<int64_t>(value)) > kSmallValue) {
    double units = static_cast<double>(value) - read(probe.get(), field);
    bool counts_backwards = field == UCAL_YEAR && read(probe.get(), UCAL_ERA) == 0;  // years before Christ
    require_reachable(moment(probe.get()), field, counts_backwards ? -units : units, kOperation);
  } else if (!mirrors_year && !near_range_end(moment(probe.get()), kSmallValueReach)) {
    return;
  }
  int32_t year = mirrors_year ? read(probe.get(), UCAL_YEAR) : 0;
  ucal_set(probe.get(), field, value);
  if (mirrors_year) ucal_set(probe.get(), UCAL_YEAR, year);
  require_moment(moment(probe.get()), kOperation);
}

// The day of month to write after the field, or 0 when the current day fits
// the month the write lands in. Asked of a copy, so that nothing resolves.
int32_t pinned_day(const UCalendar* calendar, UCalendarDateFields field, int32_t value) {
  CalendarPtr probe = clone_calendar(calendar);
  int32_t day = read(probe.get(), UCAL_DATE);
  ucal_set(probe.get(), field, value);
  ucal_set(probe.get(), UCAL_DATE, 1);
  UErrorCode status = U_ZERO_ERROR;
  int32_t last_day = ucal_getLimit(probe.get(), UCAL_DATE, UCAL_ACTUAL_MAXIMUM, &status);
  check(status, kOperation);
  return day > last_day ? last_day : 0;
}

}  // namespace

void set_field(UCalendar* calendar, UCalendarDateFields field, int32_t value) {
  if (fast_paths_enabled() && set_field_directly(calendar, field, value)) return;
  require_write_in_range(calendar, field, value);
  int32_t day = changes_month_length(field) ? pinned_day(calendar, field, value) : 0;
  // ICU resolves the year from the extended year, ignoring a lone era write.
  int32_t year = field == UCAL_ERA ? read(clone_calendar(calendar).get(), UCAL_YEAR) : 0;
  ucal_set(calendar, field, value);
  if (field == UCAL_ERA) ucal_set(calendar, UCAL_YEAR, year);
  if (day != 0) ucal_set(calendar, UCAL_DATE, day);
}

}  // namespace tivok9::engine
