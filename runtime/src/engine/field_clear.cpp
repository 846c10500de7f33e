#include <span>

#include "engine/field_rules.h"

namespace tivok9::engine {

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

}  // namespace

void clear_field(UCalendar* calendar, UCalendarDateFields field) {
  ucal_clearField(calendar, field);
  for (UCalendarDateFields related : fields_deriving(field)) ucal_clearField(calendar, related);
}

}  // namespace tivok9::engine
