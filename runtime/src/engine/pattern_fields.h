// Rules: the fields of an LDML date pattern, as far as parsing needs to know
// them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tivok9::engine {

struct PatternField {
  size_t begin = 0;             // offset of its first letter in the pattern
  int32_t width = 0;            // how many times the letter repeats
  bool numeric = false;         // read as a number (yyyy, MM, dd, HH, ...)
  bool abuts_previous = false;  // follows the previous field with no literal text between
  char16_t letter = 0;          // the pattern letter (y, M, d, ...)
};

// The fields in pattern order; quoted text and other characters are literals.
std::vector<PatternField> pattern_fields(std::u16string_view pattern);

// A run of two or more numeric fields with nothing between them (yyyyMMdd).
struct NumericRun {
  size_t first = 0;    // index of its first field
  size_t count = 0;    // fields in the run
  int32_t digits = 0;  // the widths added up
};
std::vector<NumericRun> numeric_runs(const std::vector<PatternField>& fields);

}  // namespace tivok9::engine
