// Field selectors: the private getfield overloads that turn a keyword, a tag
// or a string naming a calendar field into the engine's field constant.
#include <array>
#include <string_view>

#include "module/bodies.h"

namespace date_module::body {

namespace {

struct Selector {
  std::u16string_view name;
  Tag Names::*constant;  // the ucal_* free method that answers the constant
};

// No two rows share a name, so at most one matches.
constexpr std::array<Selector, 25> kSelectors{{
    {u"year", &Names::ucal_year},
    {u"month", &Names::ucal_month},
    {u"week", &Names::ucal_weekOfYear},
    {u"day", &Names::ucal_dayofmonth},
    {u"hour", &Names::ucal_hourofday},
    {u"minute", &Names::ucal_minute},
    {u"second", &Names::ucal_second},
    {u"millisecond", &Names::ucal_millisecond},
    {u"era", &Names::ucal_era},
    {u"weekofyear", &Names::ucal_weekOfYear},
    {u"weekofmonth", &Names::ucal_weekOfMonth},
    {u"dayofmonth", &Names::ucal_dayofmonth},
    {u"dayofyear", &Names::ucal_dayOfYear},
    {u"dayofweek", &Names::ucal_dayOfWeek},
    {u"dayofweekinmonth", &Names::ucal_dayOfWeekInMonth},
    {u"ampm", &Names::ucal_AMPM},
    {u"hourofday", &Names::ucal_hourofday},
    {u"hourofampm", &Names::ucal_hour},
    {u"zoneoffset", &Names::ucal_zoneOffset},
    {u"dstoffset", &Names::ucal_dstOffset},
    {u"yearwoy", &Names::ucal_yearWOY},
    {u"dowlocal", &Names::ucal_dowLocal},
    {u"extendedyear", &Names::ucal_extendedYear},
    {u"julianday", &Names::ucal_julianDay},
    {u"millisecondsinday", &Names::ucal_millisecondsInDay},
}};

// folded name -> its row, or null. The rows are lowercase ASCII, so a row
// equals the folded name exactly when the host's string comparison, which
// lowers each code unit as fold_case does, finds it equal to the name.
const Selector* row_named(std::u16string_view folded) {
  for (const Selector& row : kSelectors)
    if (row.name == folded) return &row;
  return nullptr;
}

[[noreturn]] void fail_invalid_part(Interp& in, const Value& name) {
  Value message = member(in, str(u"Invalid date part: "), names.plus, {name});
  free_call(in, names.fail, {free_call(in, names.error_code_invalidparameter), message});
  tivok9::fail(tivok9::code::kInvalidParameter, message.as_string());  // fail() does not return
}

// tag -> its row's constant; the failure names the tag as string() spells it.
Value constant_named_by(Interp& in, Tag name) {
  if (const Selector* row = row_named(name->folded())) return field_constant(in, names.*row->constant);
  fail_invalid_part(in, free_call(in, names.string, {Value::tag(name)}));
}

}  // namespace

// getfield(field::keyword) -> the constant for the keyword's name.
Value getfield(Interp& in, Frame& f) { return constant_named_by(in, f.param(0).as_keyword().name); }

// getfield(field::tag) -> the constant for the tag's name.
Value getfield433(Interp& in, Frame& f) { return constant_named_by(in, f.param(0).as_tag()); }

// getfield(field::string) -> the constant of the row whose name equals the
// given one without regard to case. The name is not trimmed.
Value getfield453(Interp& in, Frame& f) {
  const Value& name = f.param(0);
  if (const Selector* row = row_named(tivok9::fold_case(name.as_string())))
    return field_constant(in, names.*row->constant);
  fail_invalid_part(in, name);
}

}  // namespace date_module::body
