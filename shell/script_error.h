// A failure tied to the place in the script where it happened: a syntax
// error, or a runtime failure caught at the call that raised it.
#pragma once

#include <cstdint>
#include <string>

#include "source.h"
#include "tivok9/failure.h"

namespace shell {

struct ScriptError {
  int64_t code;
  std::u16string message;
  Position position;
  bool is_syntax = false;
  // The failing call with its argument types ("date->get(string)"), when
  // the message does not name it already.
  std::u16string call = {};
};

inline ScriptError syntax_error(Position at, std::string_view message) {
  return ScriptError{tivok9::code::kSyntax, tivok9::utf16(message), at, true};
}

}  // namespace shell
