// Time zone identifiers, checked before ICU sees them: ICU quietly replaces
// an identifier it does not know with Etc/Unknown, which behaves as GMT.
#pragma once

#include <string_view>

#include <unicode/ucal.h>

namespace tivok9::engine {

// Raises a failure naming the identifier unless ICU knows it as a zone or as
// a custom offset such as GMT-08:00.
void require_known_zone(std::u16string_view id);

// Switches the calendar's zone and resolves it there at once: ICU only marks
// the fields stale, and a later set would write into the old zone's wall
// clock. Fields set but not yet resolved are read in the new zone, as ICU does.
void switch_zone(UCalendar* calendar, std::u16string_view id);

}  // namespace tivok9::engine
