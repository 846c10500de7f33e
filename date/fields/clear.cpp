// clear(...): resets the whole date, or just the fields its keywords select.
#include <array>

#include "module/bodies.h"

namespace date_module::body {

namespace {

// The fields a full reset clears, smallest first.
constexpr std::array<Tag Names::*, 7> kFullResetFields{
    &Names::ucal_millisecond, &Names::ucal_second, &Names::ucal_minute, &Names::ucal_hourofday,
    &Names::ucal_dayofmonth,  &Names::ucal_month,  &Names::ucal_year,
};

// Marks the date as cleared, which blanks its text output, and resets the
// principal fields to the engine's defaults.
void clear_all(Interp& in, Frame& f) {
  member(in, f.self, names.clear_member_e, {constants.true_});
  for (Tag Names::*field : kFullResetFields)
    inherited(in, f, names.clear, {field_constant(in, names.*field)});
}

// Clears each field a keyword names, in order; other arguments are ignored.
// A bad name fails after the earlier fields are cleared.
void clear_selected(Interp& in, Frame& f) {
  for (const Value& argument : f.rest.as_list().items) {
    if (!argument.is(Kind::Keyword)) continue;
    Value field = member(in, f.self, names.getfield, {Value::tag(argument.as_keyword().name)});
    inherited(in, f, names.clear, {field});
  }
}

}  // namespace

Value clear(Interp& in, Frame& f) {
  if (f.rest.is_void())
    clear_all(in, f);
  else
    clear_selected(in, f);
  return Value();
}

}  // namespace date_module::body
