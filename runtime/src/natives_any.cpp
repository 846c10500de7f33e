// Methods every value answers: type tests, the string form, the default
// ordering.
#include "compare.h"
#include "natives.h"

namespace tivok9::natives {
namespace {

// A type named by a string is looked up, not interned: a name never
// interned is no type's or trait's.
bool is_a(const Value& v, const Value& type) {
  Tag name = type.is(Kind::Tag) ? type.as_tag() : find_interned(type.as_string());
  return name && value_satisfies(v, name);
}

Value isa(Interp&, Frame& f) { return Value::boolean(is_a(f.self, f.param(0))); }

Value is_not_a(Interp&, Frame& f) { return Value::boolean(!is_a(f.self, f.param(0))); }

Value as_string(Interp& in, Frame& f) { return Value::string(display_string(in, f.self)); }

Value oncompare(Interp& in, Frame& f) { return Value::integer(natural_compare(in, f.self, f.param(0))); }

constexpr ParamEntry type_as_tag[] = {{u"type", u"tag", kRequired}};
constexpr ParamEntry type_as_string[] = {{u"type", u"string", kRequired}};
constexpr ParamEntry other[] = {{u"other", u"any", kRequired}};

const Row rows[] = {
    {method(u"any", u"isa", isa, type_as_tag),
     u"True when the value is of the type, a subtype of it, or has the trait."},
    {method(u"any", u"isa", isa, type_as_string), u"isa with the type named by a string."},
    {method(u"any", u"isNotA", is_not_a, type_as_tag), u"The opposite of isa."},
    {method(u"any", u"isNotA", is_not_a, type_as_string), u"isNotA with the type named by a string."},
    {method(u"any", u"asString", as_string), u"The value's string form, as the shell prints it."},
    {method(u"any", u"oncompare", oncompare, other),
     u"-1, 0 or 1. Values of one kind compare naturally, integers and decimals with each other; "
     u"other values cannot be compared."},
};

}  // namespace

void register_any_methods() { register_rows(rows); }

}  // namespace tivok9::natives
