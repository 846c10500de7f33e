// Character classes and letter case for UTF-16 text, without ICU: the C
// library's Unicode tables, one code unit at a time (surrogates unchanged).
#pragma once

#include <string>
#include <string_view>

namespace tivok9::text {

bool is_white_space(char16_t c);
char16_t to_lower(char16_t c);
char16_t to_upper(char16_t c);

std::u16string lowercase(std::u16string_view s);
std::u16string uppercase(std::u16string_view s);
std::u16string_view trim(std::u16string_view s);

// -1, 0 or 1, comparing the case-folded texts code unit by code unit.
int compare_ignoring_case(std::u16string_view a, std::u16string_view b);

}  // namespace tivok9::text
