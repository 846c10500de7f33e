// Shortcut: the fields of ICU's Gregorian calendar read from its moment and
// its zone's offsets by civil arithmetic, and adds that move the moment by
// the same arithmetic, without ICU's computation of every field. Each
// answers, or declines and leaves the calendar untouched: before the
// Gregorian years (or where the calendar's change of rules is not ICU's
// default), far past them, and in a zone without transitions to read.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>

namespace tivok9::engine {

// ICU's computation of every field from the moment, as ucal_get makes it on
// a calendar whose moment is current and whose fields are not, leaving the
// fields, their marks and the calendar's flags as ICU leaves them; false,
// changing nothing, otherwise.
bool compute_fields(UCalendar* calendar);

// ICU's lenient resolution of pending writes and its computation of the
// fields at the moment it finds, as ucal_get makes them, where the only
// fields written since the fields were last computed are the year, the
// month, the day of month, the hour of day, the minute, the second and the
// millisecond, each of them small (so that ICU resolves the date from the
// day of month and the time from the hour of day, carrying what overflows),
// and the zone changes its offset nowhere near the wall-clock time they
// give; false, changing nothing, otherwise.
bool resolve_writes(UCalendar* calendar);

// ICU's add of an amount of days, weeks, half days, hours, minutes, seconds,
// milliseconds, months or years to a calendar whose moment is current, made
// as ICU makes it: elapsed time for the time of day, the wall-clock time kept
// for the rest (taken only where the zone's offset is the same at both
// ends, so that ICU's wall-time repair has nothing to do) with the fields
// computed at the new moment as ICU's repair computes them, the month's and
// the year's written as ICU writes them with the day of month pinned;
// false, changing nothing, otherwise.
bool add_at_moment(UCalendar* calendar, UCalendarDateFields field, int32_t amount);

}  // namespace tivok9::engine
