// Rules: formatting a calendar as text and parsing text into it with LDML
// patterns.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/calendar.h"

namespace tivok9::engine {

// The calendar's fields as text, in its own zone.
std::u16string format_calendar(UCalendar* calendar, std::u16string_view pattern,
                               const std::string& locale_id);

// Parses the text into the fields; returns the position reached, or 0 when
// the text does not match, in which case the calendar is left as it was.
// Besides ICU's own rules, a run of abutting numeric fields (yyyyMMdd) needs
// all its digits, and numeric fields refuse the NaN and infinity symbols.
int32_t parse_into(Calendar& calendar, std::u16string_view text, std::u16string_view pattern,
                   const std::string& locale_id);

}  // namespace tivok9::engine
