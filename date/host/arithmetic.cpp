#include "host/arithmetic.h"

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

}  // namespace

Value arithmetic(Interp& in, const Value& a, Tag op, const Value& b) {
  if (a.is(Kind::Integer) && b.is(Kind::Integer))
    if (std::optional<int64_t> r = integer_result(a.as_int(), op, b.as_int())) return integer(*r);
  return member(in, a, op, {b});
}

}  // namespace date_module
