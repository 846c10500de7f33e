// Script text to a syntax tree, by recursive descent over a stream of
// tokens. Raises ScriptError at the first syntax error, including
// expressions nested beyond kMaxNesting.
#pragma once

#include <string_view>

#include "syntax.h"

namespace shell {

// Deep enough for any script a person writes, shallow enough that parsing
// and evaluating never come near the end of the stack.
inline constexpr int kMaxNesting = 500;

// The program keeps no reference to the text; its variables are given
// their slots in `variables`.
Program parse(std::string_view text, int first_line, VariableSlots& variables);

}  // namespace shell
