// Interface: the calendar fields scripts can name, each with the name its
// ucal_ constant carries after the prefix: the constants are registered from
// this list, and messages about a field name it the same way.
#pragma once

#include <unicode/ucal.h>

#include <string_view>

// X(field, name) for every field, in the order of the constants.
#define TIVOK9_CALENDAR_FIELDS(X)                \
  X(UCAL_ERA, era)                               \
  X(UCAL_YEAR, year)                             \
  X(UCAL_MONTH, month)                           \
  X(UCAL_WEEK_OF_YEAR, weekOfYear)               \
  X(UCAL_WEEK_OF_MONTH, weekOfMonth)             \
  X(UCAL_DATE, dayofmonth)                       \
  X(UCAL_DAY_OF_YEAR, dayOfYear)                 \
  X(UCAL_DAY_OF_WEEK, dayOfWeek)                 \
  X(UCAL_DAY_OF_WEEK_IN_MONTH, dayOfWeekInMonth) \
  X(UCAL_AM_PM, AMPM)                            \
  X(UCAL_HOUR, hour)                             \
  X(UCAL_HOUR_OF_DAY, hourofday)                 \
  X(UCAL_MINUTE, minute)                         \
  X(UCAL_SECOND, second)                         \
  X(UCAL_MILLISECOND, millisecond)               \
  X(UCAL_ZONE_OFFSET, zoneOffset)                \
  X(UCAL_DST_OFFSET, dstOffset)                  \
  X(UCAL_YEAR_WOY, yearWOY)                      \
  X(UCAL_DOW_LOCAL, dowLocal)                    \
  X(UCAL_EXTENDED_YEAR, extendedYear)            \
  X(UCAL_JULIAN_DAY, julianDay)                  \
  X(UCAL_MILLISECONDS_IN_DAY, millisecondsInDay)

namespace tivok9::engine {

// The field's name as above ("zoneOffset"); ICU's own number for a field
// without a constant (the leap-month flag).
std::u16string field_name(UCalendarDateFields field);

}  // namespace tivok9::engine
