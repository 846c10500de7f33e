// month: the month as a number counted from 1, its name, or its length.
#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// an optional boolean keyword -> whether it was given as true
bool option_set(const Value& option) { return !option.is_void() && option.as_bool(); }

}  // namespace

// month(-long::Boolean, -short::Boolean, -days::Boolean) -> integer or string;
// the first option given as true decides.
Value month(Interp& in, Frame& f) {
  if (option_set(f.param(0))) return member(in, f.self, names.format, {TIVOK9_DATE_TEXT(u"%B")});
  if (option_set(f.param(1))) return member(in, f.self, names.format, {TIVOK9_DATE_TEXT(u"%b")});
  if (option_set(f.param(2))) {
    Value day = free_call(in, names.keyword, {Value::tag(names.day), constants.true_});
    return member(in, f.self, names.max, {day});
  }
  Value engine_month = inherited(in, f, names.get, {field_constant(in, names.ucal_month)});
  return arithmetic(in, engine_month, names.plus, integer(1));
}

}  // namespace date_module::body
