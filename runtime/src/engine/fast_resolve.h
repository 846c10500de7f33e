// Shortcut: the moment of a date whose fields were just read from a text, as
// ICU's resolution gives it, by civil arithmetic and the zone's offset.
#pragma once

#include <unicode/ucal.h>

#include <optional>

namespace tivok9::engine {

// ucal_getMillis for a calendar whose only fields written since it was
// cleared are the year, month, day of month, hour of day, minute, second and
// millisecond: a Gregorian date after the Gregorian change, far from the
// ends of the range, in a zone the thread keeps with no change of offset
// near it, or in a zone of one fixed offset. The calendar is left as ICU
// leaves it. nullopt, with the calendar untouched, for every other calendar.
std::optional<double> resolve_written_fields(UCalendar* calendar);

}  // namespace tivok9::engine
