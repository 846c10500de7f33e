// Shortcut for clears of fields: a clear that ICU would carry out without
// changing anything, told from its record of the calendar's state.
#pragma once

#include <unicode/ucal.h>

#include <span>

namespace tivok9::engine {

// Whether clearing each of the fields leaves the calendar exactly as it is:
// every one is unset and holds 0, and the calendar keeps neither a moment
// nor fields computed from one (which ICU's clear would drop or compute).
bool clears_change_nothing(const UCalendar* calendar, std::span<const UCalendarDateFields> fields);

}  // namespace tivok9::engine
