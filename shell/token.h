// The tokens of the script language.
#pragma once

#include <string>

#include "source.h"

namespace shell {

enum class TokenKind {
  Integer, Decimal, String, Identifier, Tag,
  Arrow, Plus, Minus, Star, Slash, Percent,
  Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Bang,
  LParen, RParen, Comma,
  Assign, PlusAssign, MinusAssign, StarAssign, SlashAssign,
  Semicolon, Newline, End,
};

struct Token {
  TokenKind kind;
  Position position;
  std::string text;        // as written; for a tag, the name without "::"
  std::u16string string;   // the value of a string literal, escapes applied
};

// How a token kind reads in a syntax error ("')'", "end of line").
std::string describe(TokenKind kind);

}  // namespace shell
