// add, roll and subtract: in-place calendar arithmetic. Each argument is one
// amount: -field=count, or a number of seconds (a duration, an integer or a
// decimal; add and subtract only). Anything else is skipped. Arguments apply
// in the order given, each on the date the previous one left, so a failure
// keeps the earlier ones applied.
#include <optional>
#include <span>

#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

struct Shift {
  Value field;   // a field constant
  Value amount;  // an integer count of that field's units
};

// rest list -> its arguments (none when the rest list is void)
std::span<const Value> arguments_of(const Value& rest) {
  if (rest.is_void()) return {};
  return rest.as_list().items;
}

// -name=value -> (the selector's field constant, integer(value))
Shift field_shift(Interp& in, const Frame& f, const tivok9::Keyword& argument) {
  Value field = member(in, f.self, names.getfield, {Value::tag(argument.name)});
  return {field, as_integer(in, argument.value)};
}

// one argument of add or subtract -> the shift it asks for, if any
std::optional<Shift> shift_of(Interp& in, const Frame& f, const Value& argument) {
  switch (argument.kind()) {
    case Kind::Keyword:
      return field_shift(in, f, argument.as_keyword());
    case Kind::Duration: {
      Value second = field_constant(in, names.ucal_second);
      return Shift{second, member(in, argument, names.asInteger)};
    }
    case Kind::Integer:
      return Shift{field_constant(in, names.ucal_second), argument};
    case Kind::Decimal: {
      Value second = field_constant(in, names.ucal_second);
      return Shift{second, free_call(in, names.integer, {argument})};
    }
    default:
      return std::nullopt;
  }
}

// amount -> -1 * amount; the host's * refuses the one integer whose negation
// leaves int64 rather than wrapping it
Value negated(Interp& in, const Value& amount) { return arithmetic(in, integer(-1), names.star, amount); }

}  // namespace

// add(...) -> void
Value add(Interp& in, Frame& f) {
  for (const Value& argument : arguments_of(f.rest)) {
    std::optional<Shift> shift = shift_of(in, f, argument);
    if (!shift) continue;
    inherited(in, f, names.add, {shift->field, shift->amount});
  }
  return Value();
}

// subtract(...) -> void: add with every amount negated
Value subtract(Interp& in, Frame& f) {
  for (const Value& argument : arguments_of(f.rest)) {
    std::optional<Shift> shift = shift_of(in, f, argument);
    if (!shift) continue;
    inherited(in, f, names.add, {shift->field, negated(in, shift->amount)});
  }
  return Value();
}

// roll(...) -> void: only -field=count arguments; the larger fields stay
Value roll(Interp& in, Frame& f) {
  for (const Value& argument : arguments_of(f.rest)) {
    if (!argument.is(Kind::Keyword)) continue;
    Shift shift = field_shift(in, f, argument.as_keyword());
    inherited(in, f, names.roll, {shift.field, shift.amount});
  }
  return Value();
}

}  // namespace date_module::body
