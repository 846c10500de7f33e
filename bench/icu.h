// Raw ICU doing the engine's work, for the other side of each comparison:
// formatters opened once with the engine's options, calendars in the zone
// and locale the stack uses.
#pragma once

#include <string_view>

#include <unicode/ucal.h>
#include <unicode/udat.h>

namespace bench::icu {

// A cached formatter for the pattern (en_US, Gregorian, strict literals).
UDateFormat* formatter(std::u16string_view pattern);

// A new calendar (the caller closes it) at the moment, in Los Angeles.
UCalendar* calendar_at(double millis);

// The moment of a Los Angeles wall-clock time.
double moment_of(int year, int month, int day, int hour, int minute);

void check(UErrorCode status, const char* what);

}  // namespace bench::icu
