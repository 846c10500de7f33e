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

// What set_field writes for a write of a field: the field, the year's number
// again after an era (ICU resolves the year from the extended year, ignoring
// a lone era write), and the day of month pinned to the new month's length.
struct FieldWrites {
  UCalendarDateFields field;
  int32_t value;
  int32_t year_kept = 0;   // for an era
  int32_t pinned_day = 0;  // 0: the day fits
};

void apply(UCalendar* calendar, const FieldWrites& writes) {
  ucal_set(calendar, writes.field, writes.value);
  if (writes.field == UCAL_ERA) ucal_set(calendar, UCAL_YEAR, writes.year_kept);
  if (writes.pinned_day != 0) ucal_set(calendar, UCAL_DATE, writes.pinned_day);
}

// Refuses a large value whose write would surely land beyond the calendar's
// range, before ICU's field arithmetic, which wraps around without a word,
// works on it: the pinned day is asked of a copy with the value written.
void require_value_reachable(const UCalendar* calendar, UCalendarDateFields field, int32_t value) {
  if (std::abs(static_cast<int64_t>(value)) <= kSmallValue) return;
  CalendarPtr probe = clone_calendar(calendar);
  double units = static_cast<double>(value) - read(probe.get(), field);
  bool counts_backwards = field == UCAL_YEAR && read(probe.get(), UCAL_ERA) == 0;  // years before Christ
  require_reachable(moment(probe.get()), field, counts_backwards ? -units : units, kOperation);
}

// Refuses writes that would land beyond the calendar's range. They are made
// on a copy, all of them, since the pinned day may change which fields ICU
// resolves the date from; unless the value is too small to get there. An
// era write keeps the year's number, which moves the date to the other side
// of year 1 whatever the value.
void require_writes_in_range(const UCalendar* calendar, const FieldWrites& writes) {
  CalendarPtr probe = clone_calendar(calendar);
  bool small = std::abs(static_cast<int64_t>(writes.value)) <= kSmallValue;
  if (small && writes.field != UCAL_ERA && !near_range_end(moment(probe.get()), kSmallValueReach)) return;
  apply(probe.get(), writes);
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
  require_value_reachable(calendar, field, value);
  FieldWrites writes{field, value};
  if (field == UCAL_ERA) writes.year_kept = read(clone_calendar(calendar).get(), UCAL_YEAR);
  if (changes_month_length(field)) writes.pinned_day = pinned_day(calendar, field, value);
  require_writes_in_range(calendar, writes);
  apply(calendar, writes);
}

}  // namespace tivok9::engine
