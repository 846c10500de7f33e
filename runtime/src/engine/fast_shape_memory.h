// Which patterns did not read a text of the same shape, per thread, so that
// automatic detection skips at once the candidates that cannot read it.
// Only patterns of a year, other numeric fields of at most five letters,
// the AM/PM marker and literal text qualify: under the engine's parse rules
// their outcome for a text whose runs of digits are at most five long
// depends on its characters but for its digits, and of each digit only on
// its class (see shape_key). Other texts are remembered as they are.
#pragma once

#include <string>
#include <string_view>

namespace tivok9::engine {

// True when a text of this shape is known not to be read by the pattern.
bool known_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id);

// Records that the pattern did not read the text, when the pattern qualifies.
void remember_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id);

}  // namespace tivok9::engine
