/*
 * Cuts script text into tokens on demand, with no list of tokens kept. TokenStream hides the
 * Lexer, whose next() skips blanks and comments, lets next_token() choose a reader by the first
 * character, and drops line breaks inside a statement that goes on. The last token kind and the
 * count of open parentheses decide that, and statement_is_open() asks the same question once a
 * text has run out. Positions are counted forward along with the reading, so pos_ must not move
 * back.
 */
#include "lexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <utility>

#include "script_error.h"

namespace shell {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || is_digit(c); }
// Bytes of the form 10xxxxxx continue a character: é is C3 A9, and A9 & C0 is 80.
bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Longest first, so that "->" wins over "-" and "==" over "=".
constexpr std::array<std::pair<std::string_view, TokenKind>, 22> kPunctuation{{
    {"->", TokenKind::Arrow},       {"==", TokenKind::Equal},        {"!=", TokenKind::NotEqual},
    {"<=", TokenKind::LessEqual},   {">=", TokenKind::GreaterEqual}, {"+=", TokenKind::PlusAssign},
    {"-=", TokenKind::MinusAssign}, {"*=", TokenKind::StarAssign},   {"/=", TokenKind::SlashAssign},
    {"+", TokenKind::Plus},         {"-", TokenKind::Minus},         {"*", TokenKind::Star},
    {"/", TokenKind::Slash},        {"%", TokenKind::Percent},       {"<", TokenKind::Less},
    {">", TokenKind::Greater},      {"!", TokenKind::Bang},          {"(", TokenKind::LParen},
    {")", TokenKind::RParen},       {",", TokenKind::Comma},         {"=", TokenKind::Assign},
    {";", TokenKind::Semicolon},
}};

// Tokens after which a statement cannot end: an operator, ',' or '->'.
bool needs_more(TokenKind kind) {
  switch (kind) {
    case TokenKind::Integer:
    case TokenKind::Decimal:
    case TokenKind::String:
    case TokenKind::Identifier:
    case TokenKind::Tag:
    case TokenKind::RParen:
    case TokenKind::Semicolon:
    // Newline counts as complete, so blank lines and the start of a text leave no statement open.
    case TokenKind::Newline:
      return false;
    // A new token kind lands here and lets its statement run on; one that can end a statement has
    // to be listed above.
    default:
      return true;
  }
}

}  // namespace

class Lexer {
 public:
  Lexer(std::string_view text, int first_line) : text_(text), line_(first_line) {}

  // End at the end of the text, and again on every later call. A line
  // break inside parentheses or after a token that needs more is no
  // statement boundary, so the statement goes on on the next line.
  Token next() {
    if (pos_ == 0 && line_ == 1 && text_.starts_with("#!")) skip_line();
    for (;;) {
      skip_blanks_and_comments();
      // last_kind_ is left alone at the end, so open_at_end() still judges by the last real token.
      if (at_end()) return Token{TokenKind::End, position(), {}, {}};
      Token token = next_token();
      // The dropped line break does not become last_kind_ either, so after "1 +" several blank
      // lines in a row are skipped.
      if (token.kind == TokenKind::Newline && goes_on()) continue;
      if (token.kind == TokenKind::LParen) ++open_parentheses_;
      // A stray ')' must not take the count below zero, or a later '(' would no longer hold its
      // statement open.
      if (token.kind == TokenKind::RParen && open_parentheses_ > 0) --open_parentheses_;
      last_kind_ = token.kind;
      return token;
    }
  }

  // Once next() gave End: the text ended inside a statement that goes on.
  bool open_at_end() const { return goes_on(); }

 private:
  bool goes_on() const { return open_parentheses_ > 0 || needs_more(last_kind_); }

  bool at_end() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0', which is no digit, name character or quote, so the scanning
  // loops stop there without a check of their own.
  char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  // Counts on from the last position asked for, so long lines stay linear.
  Position position() {
    // The column counts characters from 1, the last field bytes from 0. For the '+' in 'éé'+1, six
    // bytes in, that is column 5 and offset 6.
    for (; counted_ < pos_; ++counted_) column_ += !is_utf8_continuation(text_[counted_]);
    return Position{line_, column_, static_cast<uint32_t>(pos_ - line_start_)};
  }

  // The interpreter line of a script run as a program (#!/usr/bin/env tivok9);
  // its line break stays, so line numbers do not move.
  void skip_line() {
    while (!at_end() && peek() != '\n') ++pos_;
  }

  void skip_blanks_and_comments() {
    while (!at_end()) {
      char c = peek();
      if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && peek(1) == '/') {
        skip_line();
      } else {
        return;
      }
    }
  }

  // Comments are already skipped, so a '/' here is an operator. A lone ':' matches no branch and
  // is refused.
  Token next_token() {
    Position start = position();
    char c = peek();
    if (c == '\n') return newline(start);
    if (is_digit(c)) return number(start);
    if (is_name_start(c)) return name(start, TokenKind::Identifier);
    if (c == '\'' || c == '"') return string(start);
    if (c == ':' && peek(1) == ':') return tag(start);
    for (const auto& [spelling, kind] : kPunctuation) {
      if (text_.substr(pos_).starts_with(spelling)) {
        pos_ += spelling.size();
        return Token{kind, start, std::string(spelling), {}};
      }
    }
    throw syntax_error(start, "unexpected character '" + std::string(current_character()) + "'");
  }

  // Takes in the continuation bytes, so that the message quotes a whole character and not half of
  // one.
  std::string_view current_character() const {
    size_t end = pos_ + 1;
    while (end < text_.size() && is_utf8_continuation(text_[end])) ++end;
    return text_.substr(pos_, end - pos_);
  }

  Token newline(Position start) {
    ++pos_;
    ++line_;
    // counted_ has to jump along with pos_; otherwise the line break itself would be counted into
    // the new line's first column.
    counted_ = line_start_ = pos_;
    column_ = 1;
    return Token{TokenKind::Newline, start, "\n", {}};
  }

  Token name(Position start, TokenKind kind) {
    size_t begin = pos_;
    while (is_name_char(peek())) ++pos_;
    return Token{kind, start, std::string(text_.substr(begin, pos_ - begin)), {}};
  }

  // The token's text leaves out the "::", while its position still points at it.
  Token tag(Position start) {
    pos_ += 2;
    if (!is_name_start(peek())) throw syntax_error(position(), "expected a tag name after '::'");
    return name(start, TokenKind::Tag);
  }

  // Digits, then an optional fraction and exponent; either makes a decimal.
  Token number(Position start) {
    size_t begin = pos_;
    TokenKind kind = TokenKind::Integer;
    skip_digits();
    if (peek() == '.') {
      ++pos_;
      if (!is_digit(peek())) throw syntax_error(position(), "expected a digit after the decimal point");
      skip_digits();
      kind = TokenKind::Decimal;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!is_digit(peek())) throw syntax_error(position(), "expected a digit in the exponent");
      skip_digits();
      kind = TokenKind::Decimal;
    }
    // Without this, "12ab" would fall apart into the number 12 and the name ab.
    if (is_name_char(peek())) throw syntax_error(position(), "unexpected character after a number");
    return Token{kind, start, std::string(text_.substr(begin, pos_ - begin)), {}};
  }

  void skip_digits() {
    while (is_digit(peek())) ++pos_;
  }

  // Plain runs are UTF-8 and converted as a whole; escapes add UTF-16 code
  // units directly, so \uD800 can make an unpaired surrogate on purpose.
  Token string(Position start) {
    char quote = peek();
    ++pos_;
    std::u16string value;
    size_t run = pos_;
    for (;;) {
      // Reported at the opening quote, because a missing closing quote is noticed only at the end
      // of the line.
      if (at_end() || peek() == '\n') throw syntax_error(start, "unterminated string");
      char c = peek();
      if (c == quote) break;
      if (c != '\\') {
        // Going byte by byte cannot stop inside a character: the bytes of a multibyte UTF-8
        // character are all 0x80 or above, unlike quotes and the backslash.
        ++pos_;
        continue;
      }
      // The run before the backslash has to be added first to keep the order: 'a\nb' adds a, the
      // line break, then b.
      value += tivok9::utf16(text_.substr(run, pos_ - run));
      value += escape();
      run = pos_;
    }
    value += tivok9::utf16(text_.substr(run, pos_ - run));
    ++pos_;
    // The text holds just the quote character used; the content is in the UTF-16 value.
    return Token{TokenKind::String, start, std::string(1, quote), std::move(value)};
  }

  // Starts on the backslash and leaves pos_ behind the whole escape. A backslash at the end of the
  // text or the line falls to the default case and is refused.
  char16_t escape() {
    Position at = position();
    ++pos_;
    char c = peek();
    ++pos_;
    switch (c) {
      case 'n':
        return u'\n';
      case 't':
        return u'\t';
      case 'r':
        return u'\r';
      case '0':
        return u'\0';
      case '\\':
        return u'\\';
      case '\'':
        return u'\'';
      case '"':
        return u'"';
      case 'u':
        return unicode_escape(at);
      default:
        throw syntax_error(at, "unknown escape '\\" + std::string(1, c) +
                                   "' (use \\n, \\t, \\r, \\0, \\\\, \\', \\\" or \\uXXXX)");
    }
  }

  char16_t unicode_escape(Position at) {
    std::string_view digits = text_.substr(pos_, 4);
    unsigned value = 0;
    // substr gives fewer than four digits near the end of the text, so the size is checked before
    // from_chars reads four.
    bool all_hex = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), is_hex_digit);
    if (!all_hex) throw syntax_error(at, "\\u needs four hexadecimal digits");
    std::from_chars(digits.data(), digits.data() + 4, value, 16);
    pos_ += 4;
    return static_cast<char16_t>(value);
  }

  std::string_view text_;
  int open_parentheses_ = 0;
  // Starting as Newline makes an empty text a complete one.
  TokenKind last_kind_ = TokenKind::Newline;
  size_t pos_ = 0;
  // Bytes before this offset are already included in column_.
  size_t counted_ = 0;
  size_t line_start_ = 0;
  int column_ = 1;
  int line_;
};

std::string describe(TokenKind kind) {
  switch (kind) {
    case TokenKind::Integer:
      return "an integer";
    case TokenKind::Decimal:
      return "a decimal";
    case TokenKind::String:
      return "a string";
    case TokenKind::Identifier:
      return "a name";
    case TokenKind::Tag:
      return "a tag";
    case TokenKind::Newline:
      return "end of line";
    case TokenKind::End:
      return "end of input";
    default:
      break;
  }
  // Operators are spelled from the table the lexer matches with, so a message shows them as they
  // are typed.
  for (const auto& [spelling, punctuation] : kPunctuation) {
    if (punctuation == kind) return "'" + std::string(spelling) + "'";
  }
  return "a token";
}

TokenStream::TokenStream(std::string_view text, int first_line)
    : lexer_(std::make_unique<Lexer>(text, first_line)) {}

// Defined here, where Lexer is a complete type; the unique_ptr in the header could not delete it
// there.
TokenStream::~TokenStream() = default;

Token TokenStream::next() { return lexer_->next(); }

// "f(1," is open and "f(1)" is not. Text with an error in it counts as closed, so the prompt does
// not go on asking for lines.
bool statement_is_open(std::string_view text) {
  Lexer lexer(text, 2);  // a prompt's later line is never an interpreter line
  try {
    while (lexer.next().kind != TokenKind::End) {
    }
  } catch (const ScriptError&) {
    return false;  // the error is reported when the text runs
  }
  return lexer.open_at_end();
}

}  // namespace shell
