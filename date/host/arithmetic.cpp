#include "host/arithmetic.h"

namespace date_module {

namespace {

// The operator character of one of the host's five arithmetic names, or 0.
char16_t operator_of(Tag op) {
  if (op == names.plus) return u'+';
  if (op == names.minus) return u'-';
  if (op == names.star) return u'*';
  if (op == names.slash) return u'/';
  if (op == names.percent) return u'%';
  return 0;
}

bool is_number(const Value& v) { return v.is(Kind::Integer) || v.is(Kind::Decimal); }

}  // namespace

// Two numbers go straight to the arithmetic that the host's integer and
// decimal methods run, failures included; anything else is a member call.
Value arithmetic(Interp& in, const Value& a, Tag op, const Value& b) {
  char16_t symbol = operator_of(op);
  if (symbol && is_number(a) && is_number(b)) return tivok9::number_arithmetic(symbol, a, b);
  return member(in, a, op, {b});
}

}  // namespace date_module
