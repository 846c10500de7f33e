// Script text to tokens. Raises ScriptError on text that is no token.
#pragma once

#include <memory>
#include <string_view>

#include "token.h"

namespace shell {

class Lexer;

// The tokens of a text one at a time, so that only the few a parser looks
// at are ever held; the text must outlive the stream.
class TokenStream {
 public:
  explicit TokenStream(std::string_view text, int first_line = 1);
  ~TokenStream();

  // End at the end of the text, and again on every later call.
  Token next();

 private:
  std::unique_ptr<Lexer> lexer_;
};

// True when the text ends inside an open parenthesis or after an operator,
// ',' or '->': the statement goes on with the next line typed.
bool statement_is_open(std::string_view text);

}  // namespace shell
