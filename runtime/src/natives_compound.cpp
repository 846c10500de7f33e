// Members of the small built-in compound values: keywords, pairs,
// serialization elements, durations, lists and tags.
#include "natives.h"
#include "text.h"

namespace tivok9::natives {
namespace {

// The bodies in this file read self through one kind's accessor without testing it. That holds
// because each is registered under the matching owner in the table below, so a row's owner and its
// body have to be changed together.
Value keyword_name(Interp&, Frame& f) { return Value::tag(f.self.as_keyword().name); }
Value keyword_value(Interp&, Frame& f) { return f.self.as_keyword().value; }

Value pair_first(Interp&, Frame& f) { return f.self.as_pair().first; }
Value pair_second(Interp&, Frame& f) { return f.self.as_pair().second; }

Value element_key(Interp&, Frame& f) { return Value::string(f.self.as_element().key); }
Value element_value(Interp&, Frame& f) { return f.self.as_element().value; }

// Calendar units were counted when the duration was made; the clock units
// are the elapsed milliseconds in that unit, truncated toward zero.
const Duration& span(const Frame& f) { return f.self.as_duration(); }
Value years(Interp&, Frame& f) { return Value::integer(span(f).years); }
Value months(Interp&, Frame& f) { return Value::integer(span(f).months); }
Value weeks(Interp&, Frame& f) { return Value::integer(span(f).weeks); }
Value days(Interp&, Frame& f) { return Value::integer(span(f).days); }
// Each clock unit is the whole span in that unit, not what is left over from the larger one:
// 5,400,000 ms gives 1 hour and also 90 minutes. A negative span truncates toward zero as well, so
// -5,400,000 ms gives -1 hour.
Value hours(Interp&, Frame& f) { return Value::integer(span(f).millis / 3'600'000); }
Value minutes(Interp&, Frame& f) { return Value::integer(span(f).millis / 60'000); }
// Also the body of the duration's asInteger, so changing the unit or the rounding here changes
// both: 90,500 ms gives 90.
Value seconds(Interp&, Frame& f) { return Value::integer(span(f).millis / 1000); }
Value milliseconds(Interp&, Frame& f) { return Value::integer(span(f).millis); }

// Returns a reference to the list's own vector, so size, first and get copy no list. Arrays and
// static arrays are both read through as_list, which is why one set of bodies serves the two
// types.
const std::vector<Value>& items(const Frame& f) { return f.self.as_list().items; }
Value list_size(Interp&, Frame& f) { return Value::integer(static_cast<int64_t>(items(f).size())); }
// An empty list gives void here, where get raises a failure. front() on an empty vector would be
// undefined behaviour, so the test has to stay.
Value list_first(Interp&, Frame& f) { return items(f).empty() ? Value() : items(f).front(); }

Value list_get(Interp&, Frame& f) {
  int64_t index = f.param(0).as_int();
  auto count = static_cast<int64_t>(items(f).size());
  // Indexes count from 1, so a list of 3 accepts 1 to 3, and an empty list accepts none. The check
  // comes before the cast below because index 0 would become -1 and then a huge unsigned position.
  // The message takes the type's name from self, so it fits both kinds of list.
  if (index < 1 || index > count)
    fail(code::kRuntime, u"Index " + utf16(std::to_string(index)) + u" is outside the " + type_tag_of(f.self)->name() +
                             u" of " + utf16(std::to_string(count)) + u" values");
  // Shifts to the vector's count from 0: index 3 reads items[2].
  return items(f)[static_cast<size_t>(index - 1)];
}

Value tag_string(Interp&, Frame& f) { return Value::string(f.self.as_tag()->name()); }

Value tag_compare(Interp&, Frame& f) {
  const Value& other = f.param(0);
  // Both oncompare rows of tag lead here. Whatever is not a tag is read as a string, which is
  // right only while those rows declare nothing but tag and string parameters.
  const std::u16string& o = other.is(Kind::Tag) ? other.as_tag()->name() : other.as_string();
  return Value::integer(text::compare_ignoring_case(f.self.as_tag()->name(), o));
}

constexpr ParamEntry index_param[] = {{u"index", u"integer", kRequired}};
constexpr ParamEntry tag_other[] = {{u"other", u"tag", kRequired}};
constexpr ParamEntry string_other[] = {{u"other", u"string", kRequired}};

// Expands to three rows for one owner, with commas between them but none after the last, so each
// use in the table adds its own. The name is undefined again right after the table.
#define TIVOK9_LIST_METHODS(owner)                                                               \
  {method(owner, u"size", list_size), u"The number of values."},                               \
  {method(owner, u"first", list_first), u"The first value; void when there is none."},         \
  {method(owner, u"get", list_get, index_param), u"The value at index (1-based); fails outside."}

// A name may appear twice under one owner when the parameter types differ, as oncompare does for
// tag: one row takes a tag, the other a string, and both share a body.
const Row rows[] = {
    {method(u"keyword", u"name", keyword_name), u"The keyword's name as a tag, without the leading -."},
    {method(u"keyword", u"value", keyword_value), u"The keyword's value."},
    {method(u"pair", u"first", pair_first), u"The first value."},
    {method(u"pair", u"second", pair_second), u"The second value."},
    {method(u"serialization_element", u"key", element_key), u"The element's key."},
    {method(u"serialization_element", u"value", element_value), u"The element's value."},
    {method(u"duration", u"year", years), u"Whole years, counted on the calendar."},
    {method(u"duration", u"month", months), u"Whole months, counted on the calendar."},
    {method(u"duration", u"week", weeks), u"Whole weeks, counted on the calendar."},
    {method(u"duration", u"day", days), u"Whole days, counted on the calendar."},
    {method(u"duration", u"hour", hours), u"Whole hours elapsed."},
    {method(u"duration", u"minute", minutes), u"Whole minutes elapsed."},
    {method(u"duration", u"second", seconds), u"Whole seconds elapsed."},
    {method(u"duration", u"millisecond", milliseconds), u"Milliseconds elapsed."},
    {method(u"duration", u"asInteger", seconds), u"Whole seconds elapsed."},
    TIVOK9_LIST_METHODS(u"array"),
    TIVOK9_LIST_METHODS(u"staticarray"),
    {method(u"tag", u"asString", tag_string), u"The tag's name."},
    {method(u"tag", u"oncompare", tag_compare, tag_other), u"Compares two names ignoring letter case."},
    {method(u"tag", u"oncompare", tag_compare, string_other), u"Compares the name with a text ignoring letter case."},
};

#undef TIVOK9_LIST_METHODS

}  // namespace

// register_rows aborts the process on a row the registry refuses, so a mistake in the table shows
// when this runs and not at some later call.
void register_compound_methods() { register_rows(rows); }

}  // namespace tivok9::natives
