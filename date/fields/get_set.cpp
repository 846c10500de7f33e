// get, max, min and set: field access by selector. Scripts count months
// from 1, the engine from 0, so every month value crossing the boundary is
// shifted by one; no other field is.
#include <span>

#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// rest list -> its arguments (none when the rest list is void)
std::span<const Value> arguments_of(const Value& rest) {
  if (rest.is_void()) return {};
  return rest.as_list().items;
}

// field constant -> whether it names the month
bool is_month(Interp& in, const Value& field) {
  return same_value(in, field_constant(in, names.ucal_month), field);
}

// argument -> what its name member answers, which for a keyword is its name
Value name_of(Interp& in, const Value& argument) {
  if (argument.is(Kind::Keyword)) return Value::tag(argument.as_keyword().name);
  return member(in, argument, names.name);
}

// argument -> what its value member answers, which for a keyword is its value
Value value_of(Interp& in, const Value& argument) {
  if (argument.is(Kind::Keyword)) return argument.as_keyword().value;
  return member(in, argument, names.value);
}

// get/max/min(field::keyword) -> the engine's answer, month counted from 1
Value read_field(Interp& in, Frame& f, Tag engine_op) {
  Value field = member(in, f.self, names.getfield, {f.param(0)});
  Value value = inherited(in, f, engine_op, {field});
  if (!is_month(in, field)) return value;
  return arithmetic(in, value, names.plus, integer(1));
}

// one -name=value argument of set -> one engine write
void write_field(Interp& in, Frame& f, const Value& argument) {
  Value field = member(in, f.self, names.getfield, {name_of(in, argument)});
  Value value = as_integer(in, value_of(in, argument));
  if (is_month(in, field)) value = arithmetic(in, value, names.minus, integer(1));
  inherited(in, f, names.set, {field, value});
}

}  // namespace

// get(field::keyword) -> integer
Value get(Interp& in, Frame& f) { return read_field(in, f, names.get); }

// max(field::keyword) -> integer: the greatest value at the current moment
Value max(Interp& in, Frame& f) { return read_field(in, f, names.max); }

// min(field::keyword) -> integer
Value min(Interp& in, Frame& f) { return read_field(in, f, names.min); }

// set(-name=value, ...) -> void; each argument is written before the next is
// looked at, so a failure leaves the earlier writes in place.
Value set(Interp& in, Frame& f) {
  for (const Value& argument : arguments_of(f.rest)) write_field(in, f, argument);
  return Value();
}

}  // namespace date_module::body
