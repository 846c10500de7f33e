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

// Scanned in order, so the short names most scripts use come first.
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

// selector name, row name -> whether the host's string comparison (which
// ignores letter case) finds them equal.
bool same_name(Interp& in, const Value& name, std::u16string_view row_name) {
  return member(in, name, names.oncompare, {str(row_name)}).as_int() == 0;
}

[[noreturn]] void fail_invalid_part(Interp& in, const Value& name) {
  Value message = member(in, str(u"Invalid date part: "), names.plus, {name});
  free_call(in, names.fail, {free_call(in, names.error_code_invalidparameter), message});
  tivok9::fail(tivok9::code::kInvalidParameter, message.as_string());  // fail() does not return
}

}  // namespace

// getfield(field::keyword) -> the constant for the keyword's name.
Value getfield(Interp& in, Frame& f) {
  Value name = member(in, f.param(0), names.name);
  return member(in, f.self, names.getfield, {free_call(in, names.string, {name})});
}

// getfield(field::tag) -> the constant for the tag's name.
Value getfield433(Interp& in, Frame& f) {
  return member(in, f.self, names.getfield, {free_call(in, names.string, {f.param(0)})});
}

// getfield(field::string) -> the constant of the first row whose name equals
// the given one. The name is neither trimmed nor folded here.
Value getfield453(Interp& in, Frame& f) {
  const Value& name = f.param(0);
  for (const Selector& row : kSelectors)
    if (same_name(in, name, row.name)) return field_constant(in, names.*row.constant);
  fail_invalid_part(in, name);
}

}  // namespace date_module::body
