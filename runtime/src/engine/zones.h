// Rules: time zone identifiers, checked before ICU sees them: ICU quietly
// replaces an identifier it does not know with Etc/Unknown, which behaves as
// GMT.
#pragma once

#include <unicode/ucal.h>

#include <string_view>

namespace tivok9::engine {

// Raises a failure naming the identifier unless ICU knows it as a zone or as
// a custom offset such as GMT-08:00.
void require_known_zone(std::u16string_view id);

// Switches the calendar's zone and resolves it there at once: ICU only marks
// the fields stale, and a later set would write into the old zone's wall
// clock. Fields set but not yet resolved are read in the new zone, as ICU does.
void switch_zone(UCalendar* calendar, std::u16string_view id);

// Whether the zone's daylight offset at the calendar's moment is not zero.
// ICU's own test first asks whether the zone observes daylight time at all
// nowadays, and so denies it for Moscow in 2007 or Sao Paulo in 2010 while
// their offsets were an hour ahead of standard time.
bool in_daylight_time(UCalendar* calendar);

}  // namespace tivok9::engine
