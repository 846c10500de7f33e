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

// ICU's clear first computes the fields from the moment where they await it,
// as a date just made from its moment holds them; this computes them as ICU
// would, by the shortcut of fast_wall.h, and marks them computed so that the
// clear keeps them. Where that shortcut declines, it leaves them to ICU.
void compute_fields_for_clear(UCalendar* calendar);

}  // namespace tivok9::engine
