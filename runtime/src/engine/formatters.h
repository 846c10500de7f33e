// Rules: ICU's date formatters, cached per thread: ICU formatters are costly
// to open and not safe to share between threads.
#pragma once

#include <unicode/udat.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pattern_fields.h"

namespace tivok9::engine {

struct FormatterCloser {
  void operator()(UDateFormat* format) const { udat_close(format); }
};

// A formatter for an LDML pattern in a locale (always the Gregorian
// calendar), lenient about numbers but strict about literal text: partial
// literal matches and alternative patterns are off. It keeps what the parse
// rules need to know of its pattern and of its number symbols.
struct Formatter {
  std::unique_ptr<UDateFormat, FormatterCloser> format;
  std::vector<PatternField> fields;
  std::vector<std::u16string> folded_number_symbols;  // NaN and infinity, case-folded
  std::u16string folded_exponent_symbol;              // 'E' in most locales; ICU's number parser reads 1E9
};

// Shared with the cache, so that a formatter stays valid while the cache
// starts afresh under it.
std::shared_ptr<const Formatter> formatter_for(std::u16string_view pattern, const std::string& locale_id);

// Case folding for comparing text with the number symbols.
std::u16string folded(std::u16string_view text);

}  // namespace tivok9::engine
