// Free methods that make built-in values: locales, keywords, arrays, pairs,
// durations and serialization elements.
#include "engine/engine.h"
#include "natives.h"

namespace tivok9::natives {
namespace {

Value default_locale(Interp&, Frame&) { return locale_default(); }

Value make_locale(Interp&, Frame& f) {
  // The engine takes the identifier as UTF-8, and the locale is made from the form
  // canonical_locale returns, not from the text as given.
  return Value::locale(engine::canonical_locale(utf8(f.param(0).as_string())));
}

// A name given as a string is data: its tag lives as long as the keyword.
Value make_keyword(Interp&, Frame& f) {
  // Both keyword rows share this body, so the kind is tested here: a tag is used as it is, and
  // anything else is read as a string, the one other type the rows declare.
  const Value& name = f.param(0);
  if (name.is(Kind::Tag)) return Value::keyword(name.as_tag(), f.param(1));
  // The temporary TagHold lasts until the end of the return expression, so it is still there while
  // Value::keyword takes the tag.
  return Value::keyword(TagHold(name.as_string()).tag(), f.param(1));
}

Value make_array(Interp&, Frame& f) {
  // The rest is void when there are no values to collect, and then there is no list to read, so an
  // empty vector stands in. Otherwise the items are copied, and the new array does not share its
  // vector with the argument list.
  return Value::array(f.rest.is_void() ? std::vector<Value>{} : f.rest.as_list().items);
}

Value make_pair(Interp&, Frame& f) { return Value::pair(f.param(0), f.param(1)); }

Value make_duration(Interp&, Frame& f) {
  // The engine:: prefix is needed: without it the name would mean this method itself, which takes
  // an Interp and a Frame.
  return Value::duration(engine::make_duration(f.param(0).as_object(), f.param(1).as_object()));
}

Value make_element(Interp&, Frame& f) { return Value::element(f.param(0).as_string(), f.param(1)); }

constexpr ParamEntry locale_id[] = {{u"id", u"string", kRequired}};
constexpr ParamEntry keyword_of_tag[] = {{u"name", u"tag", kRequired}, {u"value", u"any", kOptional}};
constexpr ParamEntry keyword_of_string[] = {{u"name", u"string", kRequired}, {u"value", u"any", kOptional}};
constexpr ParamEntry pair_params[] = {{u"first", u"any", kRequired}, {u"second", u"any", kRequired}};
constexpr ParamEntry duration_params[] = {{u"from", u"ucal", kRequired}, {u"to", u"ucal", kRequired}};
constexpr ParamEntry element_params[] = {{u"key", u"string", kRequired}, {u"value", u"any", kRequired}};

const Row rows[] = {
    {method(nullptr, u"locale_default", default_locale), u"The host's default locale."},
    {method(nullptr, u"locale", make_locale, locale_id),
     u"The locale of an identifier such as en_US; fails for one without locale data."},
    {method(nullptr, u"keyword", make_keyword, keyword_of_tag), u"The keyword -name=value."},
    {method(nullptr, u"keyword", make_keyword, keyword_of_string),
     u"The keyword -name=value, named by a string."},
    {method(nullptr, u"array", make_array, {}, u"values"), u"An array of the arguments."},
    {method(nullptr, u"pair", make_pair, pair_params), u"The pair (first, second)."},
    {method(nullptr, u"serialization_element", make_element, element_params),
     u"A serialization element: a key and its value."},
};

// Needs the engine's type ucal, registered after the other natives.
const Row engine_rows[] = {
    {method(nullptr, u"duration", make_duration, duration_params),
     u"The span from one date to another: negative when `to` is the earlier one."},
};

}  // namespace

void register_makers() { register_rows(rows); }

// When no type ucal is registered this does nothing, and `duration` does not exist as a method.
// The test is made once for each call, so calling this before the engine has registered its types
// leaves `duration` out.
void register_engine_makers() {
  if (find_type(intern(u"ucal"))) register_rows(engine_rows);
}

}  // namespace tivok9::natives
