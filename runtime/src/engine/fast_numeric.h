// Shortcut: numeric LDML patterns formatted and read by the engine itself: the
// fields y M d H h m s S, the AM/PM marker a and literal text, in a locale
// whose digits are ASCII. The results are exactly ICU's; every text or pattern
// the fast path is not certain of is left to ICU.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar.h"

namespace tivok9::engine {

class NumericPattern;

// The compiled pattern, or null when the pattern holds anything else or the
// locale formats these fields with other digits. Cached per thread.
const NumericPattern* numeric_pattern_for(std::u16string_view pattern, const std::string& locale_id);

// The calendar's fields as ICU formats them, the calendar left resolved with
// its fields computed as ICU's format leaves it; nullopt when ICU must do it
// (a field ICU cannot read, a value outside what the fast path writes).
std::optional<std::u16string> format_numeric(const NumericPattern& pattern, UCalendar* calendar);

// For a text of a form the fast path is sure of, that every parse rule of
// the engine lets through: sets the fields ICU's parse sets, in ICU's order,
// and returns the position ICU reaches. Otherwise nullopt, with the calendar
// untouched.
std::optional<int32_t> parse_numeric(const NumericPattern& pattern, Calendar& calendar,
                                     std::u16string_view text);

}  // namespace tivok9::engine
