#include "host/arithmetic.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace date_module {

namespace {

// a op b on int64 as the host's integer methods compute it, or nothing when
// the host would fail (or op is not one of its five).
std::optional<int64_t> integer_result(int64_t a, Tag op, int64_t b) {
  int64_t r = 0;
  if (op == names.plus) return __builtin_add_overflow(a, b, &r) ? std::nullopt : std::optional(r);
  if (op == names.minus) return __builtin_sub_overflow(a, b, &r) ? std::nullopt : std::optional(r);
  if (op == names.star) return __builtin_mul_overflow(a, b, &r) ? std::nullopt : std::optional(r);
  if (op == names.slash) {
    if (b == 0 || (a == INT64_MIN && b == -1)) return std::nullopt;
    return a / b;  // truncates toward zero, as the host's does
  }
  if (op == names.percent) {
    if (b == 0) return std::nullopt;
    return b == -1 ? 0 : a % b;  // the sign of the dividend, as the host's
  }
  return std::nullopt;
}

// a op b as the host computes it once either side is a decimal, or nothing
// when the host would fail.
std::optional<double> decimal_result(double a, Tag op, double b) {
  if (op == names.plus) return a + b;
  if (op == names.minus) return a - b;
  if (op == names.star) return a * b;
  if (op == names.slash) return b == 0.0 ? std::nullopt : std::optional(a / b);
  if (op == names.percent) return b == 0.0 ? std::nullopt : std::optional(std::fmod(a, b));
  return std::nullopt;
}

bool is_number(const Value& v) { return v.is(Kind::Integer) || v.is(Kind::Decimal); }

double as_double(const Value& v) {
  return v.is(Kind::Integer) ? static_cast<double>(v.as_int()) : v.as_dec();
}

// a op b as the host computes it, or nothing when the host would fail or the
// operands are not two numbers; an integer with a decimal gives a decimal.
std::optional<Value> computed(const Value& a, Tag op, const Value& b) {
  if (!is_number(a) || !is_number(b)) return std::nullopt;
  if (a.is(Kind::Integer) && b.is(Kind::Integer)) {
    std::optional<int64_t> r = integer_result(a.as_int(), op, b.as_int());
    return r ? std::optional(integer(*r)) : std::nullopt;
  }
  std::optional<double> r = decimal_result(as_double(a), op, as_double(b));
  return r ? std::optional(Value::decimal(*r)) : std::nullopt;
}

}  // namespace

Value arithmetic(Interp& in, const Value& a, Tag op, const Value& b) {
  if (std::optional<Value> r = computed(a, op, b)) return *std::move(r);
  return member(in, a, op, {b});
}

}  // namespace date_module
