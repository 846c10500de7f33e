// Tab completion at the prompt: method names after "->" for the type of the
// value on its left, type names after "::", keywords after "-" inside a
// call (its keyword parameters and field selectors), zone IDs inside
// timezone = '...', help topics inside help('...'), else variables and the
// names that can be called.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tivok9/runtime.h"

namespace shell {

struct Completion {
  size_t start = 0;                     // where the word being completed begins
  std::vector<std::string> candidates;  // sorted, each once
};

// `line` is the text left of the cursor. The receiver's type comes from a
// variable's value, a literal or a creator call; nothing is evaluated, and
// when the type is not plain every type's methods are offered.
Completion complete(std::string_view line, const std::unordered_map<std::string, tivok9::Value>& variables);

}  // namespace shell
