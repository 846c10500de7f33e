// Integer and decimal arithmetic. Integer results that leave int64 fail
// instead of wrapping; division by zero fails for both kinds; an integer
// mixed with a decimal gives a decimal; integer division truncates toward
// zero.
#include <cmath>
#include <string>

#include "natives.h"

namespace tivok9::natives {
namespace {

std::u16string text_of(int64_t n) { return utf16(std::to_string(n)); }

[[noreturn]] void overflow(int64_t a, char16_t op, int64_t b) {
  fail(code::kOverflow, u"Integer overflow: " + text_of(a) + u" " + op + u" " + text_of(b) +
                            u" is outside the 64-bit integer range");
}

[[noreturn]] void divide_by_zero() { fail(code::kDivideByZero, u"Division by zero"); }

// The overflow builtins compute the exact result and return true when it does not fit, so r is
// returned only when it is right: overflow() never comes back. Any op other than the five cases
// falls through and gives 0.
int64_t integer_op(char16_t op, int64_t a, int64_t b) {
  int64_t r = 0;
  switch (op) {
    case u'+': if (__builtin_add_overflow(a, b, &r)) overflow(a, op, b); return r;
    case u'-': if (__builtin_sub_overflow(a, b, &r)) overflow(a, op, b); return r;
    case u'*': if (__builtin_mul_overflow(a, b, &r)) overflow(a, op, b); return r;
    case u'/':
      if (b == 0) divide_by_zero();
      // The one quotient that does not fit: INT64_MIN / -1 would be 9223372036854775808, one above
      // the largest int64, and is undefined in C++.
      if (a == INT64_MIN && b == -1) overflow(a, op, b);
      return a / b;
    case u'%':
      if (b == 0) divide_by_zero();
      // Every integer divided by -1 leaves remainder 0, so the shortcut gives the exact answer.
      // Otherwise the sign follows the dividend: -7 % 2 is -1.
      return b == -1 ? 0 : a % b;  // INT64_MIN % -1 traps in hardware
  }
  return r;
}

double decimal_op(char16_t op, double a, double b) {
  switch (op) {
    case u'+': return a + b;
    case u'-': return a - b;
    case u'*': return a * b;
    case u'/': if (b == 0.0) divide_by_zero(); return a / b;
    case u'%': if (b == 0.0) divide_by_zero(); return std::fmod(a, b);
  }
  return 0.0;
}

// Integers beyond 2^53 in magnitude may be rounded here, since a double has 53 bits of precision.
double as_double(const Value& v) { return v.is(Kind::Integer) ? static_cast<double>(v.as_int()) : v.as_dec(); }

Value arithmetic(char16_t op, const Value& a, const Value& b) {
  if (a.is(Kind::Integer) && b.is(Kind::Integer)) return Value::integer(integer_op(op, a.as_int(), b.as_int()));
  return Value::decimal(decimal_op(op, as_double(a), as_double(b)));
}

Value plus(Interp&, Frame& f) { return arithmetic(u'+', f.self, f.param(0)); }
Value minus(Interp&, Frame& f) { return arithmetic(u'-', f.self, f.param(0)); }
Value times(Interp&, Frame& f) { return arithmetic(u'*', f.self, f.param(0)); }
Value divide(Interp&, Frame& f) { return arithmetic(u'/', f.self, f.param(0)); }
Value modulo(Interp&, Frame& f) { return arithmetic(u'%', f.self, f.param(0)); }
// Negating INT64_MIN has no int64 result, so it is refused before the minus sign is applied.
Value negate(Interp&, Frame& f) {
  if (f.self.is(Kind::Decimal)) return Value::decimal(-f.self.as_dec());
  if (f.self.as_int() == INT64_MIN)
    fail(code::kOverflow, u"Integer overflow: -(" + text_of(INT64_MIN) + u") is outside the 64-bit integer range");
  return Value::integer(-f.self.as_int());
}
// The integer 1 keeps an integer receiver in integer_op, with its overflow check; for a decimal
// receiver it is converted to 1.0.
Value decrement(Interp&, Frame& f) { return arithmetic(u'-', f.self, Value::integer(1)); }

constexpr ParamEntry integer_other[] = {{u"other", u"integer", kRequired}};
constexpr ParamEntry decimal_other[] = {{u"other", u"decimal", kRequired}};

// Makes two rows for one operator, one for each type of the other operand. Both share fn, which
// finds the kinds from the values themselves.
#define TIVOK9_BINARY(owner, op, fn, doc)                        \
  {method(owner, op, fn, integer_other), doc},                   \
  {method(owner, op, fn, decimal_other), doc}

// The name "-" stands for both subtraction and negation; the rows differ in that negation takes no
// parameter.
const Row rows[] = {
    TIVOK9_BINARY(u"integer", u"+", plus, u"The sum; fails when an integer sum leaves int64."),
    TIVOK9_BINARY(u"integer", u"-", minus, u"The difference; fails when an integer result leaves int64."),
    TIVOK9_BINARY(u"integer", u"*", times, u"The product; fails when an integer product leaves int64."),
    TIVOK9_BINARY(u"integer", u"/", divide, u"The quotient, truncated toward zero between integers; fails for 0."),
    TIVOK9_BINARY(u"integer", u"%", modulo, u"The remainder, with the sign of the dividend; fails for 0."),
    {method(u"integer", u"-", negate), u"The negated integer; fails for the most negative one."},
    {method(u"integer", u"--", decrement), u"The integer minus one; fails for the most negative one."},
    TIVOK9_BINARY(u"decimal", u"+", plus, u"The sum."),
    TIVOK9_BINARY(u"decimal", u"-", minus, u"The difference."),
    TIVOK9_BINARY(u"decimal", u"*", times, u"The product."),
    TIVOK9_BINARY(u"decimal", u"/", divide, u"The quotient; fails for 0."),
    TIVOK9_BINARY(u"decimal", u"%", modulo, u"The remainder of the truncated division; fails for 0."),
    {method(u"decimal", u"-", negate), u"The negated decimal."},
    {method(u"decimal", u"--", decrement), u"The decimal minus one."},
};

#undef TIVOK9_BINARY

}  // namespace

void register_number_methods() { register_rows(rows); }

}  // namespace tivok9::natives

namespace tivok9 {

// Gives callers outside the natives namespace the same arithmetic, so overflow and zero divisors
// fail there in the same way.
Value number_arithmetic(char16_t op, const Value& a, const Value& b) { return natives::arithmetic(op, a, b); }

}  // namespace tivok9
