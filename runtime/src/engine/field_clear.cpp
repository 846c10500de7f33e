// Rules for clearing a field: the fields ICU would re-derive it from are
// cleared with it, and a clear that would carry the date beyond the range is
// refused. clear_field chooses between them and the shortcuts of fast_fields.h
// (the range check passed without a copy) and fast_clear.h (a clear that
// changes nothing left undone, the fields it computes first computed for less).
#include <span>

#include "engine/calendar.h"
#include "engine/fast_clear.h"
#include "engine/fast_fields.h"
#include "engine/fast_paths.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"

namespace tivok9::engine {

using namespace std::string_view_literals;

namespace {

// ICU resolves a cleared field from these when they still hold the old moment
// (a cleared hour of day comes back from the 12-hour hour and AM/PM, a
// cleared day of month from the week fields, a year from the extended year).
std::span<const UCalendarDateFields> fields_deriving(UCalendarDateFields field) {
  static constexpr UCalendarDateFields kTimeFromDay[] = {UCAL_MILLISECONDS_IN_DAY};
  static constexpr UCalendarDateFields kHourOfDayFrom[] = {UCAL_HOUR, UCAL_AM_PM, UCAL_MILLISECONDS_IN_DAY};
  static constexpr UCalendarDateFields kHalfDayFrom[] = {UCAL_HOUR_OF_DAY, UCAL_MILLISECONDS_IN_DAY};
  static constexpr UCalendarDateFields kMillisInDayFrom[] = {UCAL_HOUR_OF_DAY, UCAL_HOUR,   UCAL_AM_PM,
                                                             UCAL_MINUTE,      UCAL_SECOND, UCAL_MILLISECOND};
  static constexpr UCalendarDateFields kDayOfMonthFrom[] = {
      UCAL_DAY_OF_YEAR,   UCAL_DAY_OF_WEEK,  UCAL_DOW_LOCAL, UCAL_DAY_OF_WEEK_IN_MONTH,
      UCAL_WEEK_OF_MONTH, UCAL_WEEK_OF_YEAR, UCAL_YEAR_WOY,  UCAL_JULIAN_DAY};
  static constexpr UCalendarDateFields kYearFrom[] = {UCAL_EXTENDED_YEAR, UCAL_YEAR_WOY};
  static constexpr UCalendarDateFields kExtendedYearFrom[] = {UCAL_YEAR, UCAL_YEAR_WOY};
  switch (field) {
    case UCAL_MILLISECOND:
    case UCAL_SECOND:
    case UCAL_MINUTE:
      return kTimeFromDay;
    case UCAL_HOUR_OF_DAY:
      return kHourOfDayFrom;
    case UCAL_HOUR:
    case UCAL_AM_PM:
      return kHalfDayFrom;
    case UCAL_MILLISECONDS_IN_DAY:
      return kMillisInDayFrom;
    case UCAL_DATE:
      return kDayOfMonthFrom;
    case UCAL_YEAR:
      return kYearFrom;
    case UCAL_EXTENDED_YEAR:
      return kExtendedYearFrom;
    default:
      return {};
  }
}

void clear_with_related(UCalendar* calendar, UCalendarDateFields field) {
  ucal_clearField(calendar, field);
  for (UCalendarDateFields related : fields_deriving(field)) ucal_clearField(calendar, related);
}

double moment(UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  double millis = ucal_getMillis(calendar, &status);
  check(status, u"ucal->clear"sv);
  return millis;
}

// A cleared field takes the moment back to the start of the larger field, at
// most a year, and a cleared year to 1970; the era goes back to the one after
// Christ, keeping the year's number. So close to the start of the range, and
// for the era, the clear is made on a copy first, and refused when the copy
// lands beyond. No copy is needed while no date has come close to the start,
// nor once the year is cleared (the date then reads as 1970 whatever else is
// cleared, and ICU reads no era without a year), which spares the copy where
// clears come in a row, nor (the shortcut of fast_fields.h) while ICU's
// record shows the date far from both ends.
constexpr double kClearReach = 2 * 365.2425 * 86400000.0;

bool year_is_cleared(const UCalendar* calendar) {
  return !ucal_isSet(calendar, UCAL_YEAR) && !ucal_isSet(calendar, UCAL_EXTENDED_YEAR) &&
         !ucal_isSet(calendar, UCAL_YEAR_WOY);
}

bool may_leave_range(const UCalendar* calendar, UCalendarDateFields field) {
  return !year_is_cleared(calendar) && (field == UCAL_ERA || range_start_reached());
}

void require_clear_in_range(const UCalendar* calendar, UCalendarDateFields field) {
  CalendarPtr probe = clone_calendar(calendar);
  if (field != UCAL_ERA && !near_range_end(moment(probe.get()), kClearReach)) return;
  clear_with_related(probe.get(), field);
  require_moment(moment(probe.get()), u"ucal->clear"sv);
}

bool clear_changes_nothing(const UCalendar* calendar, UCalendarDateFields field) {
  return clears_change_nothing(calendar, {&field, 1}) &&
         clears_change_nothing(calendar, fields_deriving(field));
}

}  // namespace

void clear_field(UCalendar* calendar, UCalendarDateFields field) {
  bool checked = may_leave_range(calendar, field);
  if (!checked && fast_paths_enabled() && clear_changes_nothing(calendar, field)) return;
  if (checked && !(fast_paths_enabled() && clears_within_range(calendar, field)))
    require_clear_in_range(calendar, field);
  if (fast_paths_enabled()) compute_fields_for_clear(calendar);
  clear_with_related(calendar, field);
}

}  // namespace tivok9::engine
