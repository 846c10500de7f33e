// Tokens to a syntax tree, by recursive descent. Raises ScriptError at the
// first syntax error, including expressions nested beyond kMaxNesting.
#pragma once

#include <vector>

#include "syntax.h"
#include "token.h"

namespace shell {

// Deep enough for any script a person writes, shallow enough that parsing
// and evaluating never come near the end of the stack.
inline constexpr int kMaxNesting = 500;

Program parse(const std::vector<Token>& tokens);

}  // namespace shell
