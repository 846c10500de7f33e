// Field selectors: the private getfield overloads that turn a keyword, a tag
// or a string naming a calendar field into the engine's field constant.
#include <string_view>

#include "fields/field_table.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// folded selector -> the constant of the field it selects. Any other name
// fails as an invalid part, with the selector as spelled() gives it (so a
// tag is spelled only then).
template <typename Spelling>
Value constant_selected_by(Interp& in, std::u16string_view folded, Spelling spelled) {
  if (size_t row = field_selected_by(folded); row != kNoField)
    return field_constant(in, names.*kFields[row].constant);
  Value message = member(in, str(u"Invalid date part: "), names.plus, {spelled()});
  free_call(in, names.fail, {free_call(in, names.error_code_invalidparameter), message});
  tivok9::fail(tivok9::code::kInvalidParameter, message.as_string());  // fail() does not return
}

// tag -> its field's constant; the failure names the tag as string() spells it.
Value constant_named_by(Interp& in, Tag name) {
  return constant_selected_by(in, name->folded(),
                              [&] { return free_call(in, names.string, {Value::tag(name)}); });
}

}  // namespace

// getfield(field::keyword) -> the constant for the keyword's name.
Value getfield_by_keyword(Interp& in, Frame& f) {
  return constant_named_by(in, f.param(0).as_keyword().name);
}

// getfield(field::tag) -> the constant for the tag's name.
Value getfield_by_tag(Interp& in, Frame& f) { return constant_named_by(in, f.param(0).as_tag()); }

// getfield(field::string) -> the constant of the field whose name equals the
// given one without regard to case. The name is not trimmed.
Value getfield_by_string(Interp& in, Frame& f) {
  const Value& name = f.param(0);
  return constant_selected_by(in, tivok9::fold_case(name.as_string()), [&] { return name; });
}

}  // namespace date_module::body
