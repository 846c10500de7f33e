#include <cstdlib>

#include "engine/calendar.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"

namespace tivok9::engine {

namespace {

constexpr std::u16string_view kOperation = u"ucal->set";

// Values this small cannot move a moment of ICU's range out of it.
constexpr int32_t kSmallValue = 100000;

int32_t read(UCalendar* calendar, UCalendarDateFields field) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_get(calendar, field, &status);
  check(status, kOperation);
  return value;
}

// Refuses a large value whose write would land beyond the calendar's range,
// where ICU's field arithmetic wraps around without a word.
void require_write_in_range(const UCalendar* calendar, UCalendarDateFields field, int32_t value) {
  if (std::abs(static_cast<int64_t>(value)) <= kSmallValue) return;
  CalendarPtr probe = clone_calendar(calendar);
  double units = static_cast<double>(value) - read(probe.get(), field);
  bool counts_backwards = field == UCAL_YEAR && read(probe.get(), UCAL_ERA) == 0;  // years before Christ
  UErrorCode status = U_ZERO_ERROR;
  double from = ucal_getMillis(probe.get(), &status);
  check(status, kOperation);
  require_reachable(from, field, counts_backwards ? -units : units, kOperation);
}

bool changes_month_length(UCalendarDateFields field) {
  return field == UCAL_MONTH || field == UCAL_YEAR || field == UCAL_EXTENDED_YEAR;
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
  require_write_in_range(calendar, field, value);
  int32_t day = changes_month_length(field) ? pinned_day(calendar, field, value) : 0;
  // ICU resolves the year from the extended year, ignoring a lone era write.
  int32_t year = field == UCAL_ERA ? read(clone_calendar(calendar).get(), UCAL_YEAR) : 0;
  ucal_set(calendar, field, value);
  if (field == UCAL_ERA) ucal_set(calendar, UCAL_YEAR, year);
  if (day != 0) ucal_set(calendar, UCAL_DATE, day);
}

}  // namespace tivok9::engine
