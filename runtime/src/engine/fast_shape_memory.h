// Shortcut: what parses of texts of the same shape gave, per thread (see
// text_shape.h). Automatic detection skips at once the candidates that
// cannot read a text, and tries first the one that read a text of its shape
// (tivok9/remembered.h). Only what the text's shape decides is kept: a
// moment refused as beyond the range depends on the calendar too, and is
// never kept.
#pragma once

#include <string>
#include <string_view>

namespace tivok9::engine {

// True when a text of this shape is known not to be read by the pattern.
bool known_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id);

// Records that the pattern did not read the text for a reason of the text,
// when the pattern qualifies.
void remember_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id);

}  // namespace tivok9::engine
