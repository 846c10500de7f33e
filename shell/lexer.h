// Script text to tokens. Raises ScriptError on text that is no token.
#pragma once

#include <string_view>
#include <vector>

#include "token.h"

namespace shell {

// The tokens of a whole source, ending with an End token.
std::vector<Token> tokenize(std::string_view text, int first_line = 1);

// True when the text ends inside an open parenthesis or after an operator,
// ',' or '->': the statement goes on with the next line typed.
bool statement_is_open(std::string_view text);

}  // namespace shell
