// The conversion free methods integer(v), decimal(v), string(v), boolean(v).
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "display.h"
#include "natives.h"
#include "text.h"

namespace tivok9::natives {
namespace {

// The text as ASCII without surrounding white space; nullopt when any other
// character remains.
std::optional<std::string> ascii_number_text(std::u16string_view s) {
  // Only the ends are trimmed. A blank inside the text stays, so "1 2" comes out of here unchanged
  // and is refused by the callers' own checks.
  std::u16string_view t = text::trim(s);
  std::string out;
  for (char16_t c : t) {
    // The test has to come before the cast: narrowing keeps just the low byte, so U+0131 would
    // turn into 0x31, the digit '1', and a letter would pass for a number.
    if (c >= 0x80) return std::nullopt;
    out += static_cast<char>(c);
  }
  return out;
}

// The message quotes the text as it was given, with its blanks, not the trimmed copy the callers
// parse.
[[noreturn]] void not_a_number(const std::u16string& s, std::u16string_view kind) {
  fail(code::kInvalidParameter, u"Cannot convert \"" + s + u"\" to " + std::u16string(kind));
}

// An empty view is refused too, which is what turns away "", a text of blanks and a lone "-" once
// its sign is cut off.
bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The sign is set aside for the digit check and a minus is put back for the parse: " -42 " is
// trimmed to "-42", checked as "42" and parsed as "-42". A plus is left out for good, since
// from_chars does not accept one.
int64_t integer_of_text(const std::u16string& s) {
  auto ascii = ascii_number_text(s);
  // The view points into `ascii`, which must stay alive as long as `t` is used. Text that is not
  // ASCII becomes an empty view and so fails the digit check below.
  std::string_view t = ascii ? std::string_view(*ascii) : std::string_view();
  bool negative = !t.empty() && t.front() == '-';
  std::string_view digits = !t.empty() && (t.front() == '-' || t.front() == '+') ? t.substr(1) : t;
  // from_chars stops quietly at the first character it cannot use, so "12x" would parse as 12.
  // Checking every character first is what lets `end` go unread below.
  if (!all_digits(digits)) not_a_number(s, u"an integer");
  // The minus is parsed together with the digits because the range is lopsided:
  // -9223372036854775808 fits in 64 bits, while 9223372036854775808 alone would be reported as out
  // of range.
  std::string signed_digits = (negative ? "-" : "") + std::string(digits);
  int64_t n = 0;
  auto [end, ec] = std::from_chars(signed_digits.data(), signed_digits.data() + signed_digits.size(), n);
  if (ec == std::errc::result_out_of_range)
    fail(code::kOverflow, u"Cannot convert \"" + s + u"\" to an integer: it is outside the 64-bit integer range");
  return n;
}

int64_t integer_of_decimal(double d) {
  // 2^63 is exact as a double; the valid range is [-2^63, 2^63).
  constexpr double kLimit = 9223372036854775808.0;
  // Truncating before the range test makes the test judge the value that will be cast: 2.9 becomes
  // 2 and -2.9 becomes -2.
  double whole = std::trunc(d);
  // This must run before the cast, since converting a double outside the range of int64_t is
  // undefined behaviour. 2^63 itself is refused, and infinities fail the comparison as well.
  if (std::isnan(d) || !(whole >= -kLimit && whole < kLimit))
    fail(code::kOverflow, u"Cannot convert " + display::decimal(d) + u" to an integer: it is outside the 64-bit integer range");
  return static_cast<int64_t>(whole);
}

double decimal_of_text(const std::u16string& s) {
  auto ascii = ascii_number_text(s);
  std::string_view t = ascii ? std::string_view(*ascii) : std::string_view();
  // from_chars reads a leading minus but not a leading plus, so the plus is dropped here.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) not_a_number(s, u"a decimal");
  double d = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // The end is checked before the error code. For "1e999" from_chars still moves `end` past the
  // whole number, so the text goes on to the overflow failure, while "1e999x" leaves a character
  // over and is reported as no number at all.
  if (end != t.data() + t.size()) not_a_number(s, u"a decimal");
  if (ec == std::errc::result_out_of_range)
    fail(code::kOverflow, u"Cannot convert \"" + s + u"\" to a decimal: it is outside the decimal range");
  return d;
}

Value integer_same(Interp&, Frame& f) { return f.param(0); }
Value integer_from_decimal(Interp&, Frame& f) { return Value::integer(integer_of_decimal(f.param(0).as_dec())); }
Value integer_from_string(Interp&, Frame& f) { return Value::integer(integer_of_text(f.param(0).as_string())); }
Value integer_from_boolean(Interp&, Frame& f) { return Value::integer(f.param(0).as_bool() ? 1 : 0); }

// A double holds 53 significant bits, so larger integers may be rounded: 9007199254740993 becomes
// 9007199254740992.
Value decimal_from_integer(Interp&, Frame& f) { return Value::decimal(static_cast<double>(f.param(0).as_int())); }
Value decimal_same(Interp&, Frame& f) { return f.param(0); }
Value decimal_from_string(Interp&, Frame& f) { return Value::decimal(decimal_of_text(f.param(0).as_string())); }
Value decimal_from_boolean(Interp&, Frame& f) { return Value::decimal(f.param(0).as_bool() ? 1.0 : 0.0); }

Value string_of(Interp& in, Frame& f) { return Value::string(display_string(in, f.param(0))); }
Value boolean_of(Interp&, Frame& f) { return Value::boolean(f.param(0).truthy()); }

constexpr ParamEntry from_integer[] = {{u"value", u"integer", kRequired}};
constexpr ParamEntry from_decimal[] = {{u"value", u"decimal", kRequired}};
constexpr ParamEntry from_string[] = {{u"value", u"string", kRequired}};
constexpr ParamEntry from_boolean[] = {{u"value", u"boolean", kRequired}};
constexpr ParamEntry from_any[] = {{u"value", u"any", kRequired}};

// integer and decimal have one row for each type they accept, so a body can read its parameter
// with that type's accessor without testing the kind. A new row must keep its parameter table and
// its body matched in the same way.
const Row rows[] = {
    {method(nullptr, u"integer", integer_same, from_integer), u"The integer itself."},
    {method(nullptr, u"integer", integer_from_decimal, from_decimal),
     u"The decimal truncated toward zero; fails for nan, infinities and values outside int64."},
    {method(nullptr, u"integer", integer_from_string, from_string),
     u"The integer the text holds: digits with an optional sign, blanks around them allowed."},
    {method(nullptr, u"integer", integer_from_boolean, from_boolean), u"1 for true, 0 for false."},
    {method(nullptr, u"decimal", decimal_from_integer, from_integer), u"The integer as a decimal."},
    {method(nullptr, u"decimal", decimal_same, from_decimal), u"The decimal itself."},
    {method(nullptr, u"decimal", decimal_from_string, from_string),
     u"The number the text holds (1.5, -2e3, nan, inf), blanks around it allowed."},
    {method(nullptr, u"decimal", decimal_from_boolean, from_boolean), u"1.0 for true, 0.0 for false."},
    {method(nullptr, u"string", string_of, from_any), u"The value's string form, as the shell prints it."},
    {method(nullptr, u"boolean", boolean_of, from_any),
     u"The truth test: void, null, false, 0, 0.0 and \"\" are false, everything else true."},
};

}  // namespace

void register_conversions() { register_rows(rows); }

}  // namespace tivok9::natives
