// String methods. Strings are immutable values: methods that change text
// return the new string. Positions are 1-based and always clamped to the
// text, so no position is ever out of bounds.
#include <algorithm>

#include "natives.h"
#include "text.h"

namespace tivok9::natives {
namespace {

// Gives a reference into the receiver, not a copy, so it must not outlive f.self.
const std::u16string& self_text(const Frame& f) { return f.self.as_string(); }

Value size(Interp&, Frame& f) { return Value::integer(static_cast<int64_t>(self_text(f).size())); }

// sub(start) and sub(start, length): a start before 1 counts as 1, a start
// past the end gives "", a length beyond the end stops at the end.
Value sub(Interp&, Frame& f) {
  const std::u16string& s = self_text(f);
  const auto size = static_cast<int64_t>(s.size());
  // Clamping to size + 1 and then subtracting 1 gives a 0-based index from 0 to size. An index
  // equal to size is still valid for substr and gives "".
  int64_t first = std::clamp<int64_t>(f.param(0).as_int(), 1, size + 1) - 1;
  int64_t available = size - first;
  // A negative length counts as 0. For "hello", sub(4, 10) has first = 3 and available = 2, so
  // count = 2 and the result is "lo"; sub(0, 2) starts at 1 with its length unchanged and gives
  // "he".
  int64_t count = f.param(1).is_void() ? available : std::clamp<int64_t>(f.param(1).as_int(), 0, available);
  return Value::string(s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

// An empty search text is found at index 0, so the answer is true for every receiver, unlike in
// replace, where an empty search text matches nothing.
Value contains(Interp&, Frame& f) {
  return Value::boolean(self_text(f).find(f.param(0).as_string()) != std::u16string::npos);
}

Value ends_with(Interp&, Frame& f) { return Value::boolean(self_text(f).ends_with(f.param(0).as_string())); }

Value begins_with(Interp&, Frame& f) { return Value::boolean(self_text(f).starts_with(f.param(0).as_string())); }

Value is_white_space(Interp&, Frame& f) {
  const std::u16string& s = self_text(f);
  int64_t position = f.param(0).as_int();
  // The range test must come first: && skips the indexing when it fails, and position 0 would
  // otherwise turn into a huge size_t index.
  bool inside = position >= 1 && position <= static_cast<int64_t>(s.size());
  return Value::boolean(inside && text::is_white_space(s[static_cast<size_t>(position - 1)]));
}

Value trim(Interp&, Frame& f) { return Value::string(std::u16string(text::trim(self_text(f)))); }

// Every occurrence, left to right; -case=true matches letter case exactly.
// Case folding maps code unit to code unit, so positions found in the folded
// texts are positions in the originals. An empty search text matches nothing.
Value replace(Interp&, Frame& f) {
  const std::u16string& s = self_text(f);
  const std::u16string& find = f.param(0).as_string();
  const std::u16string& replacement = f.param(1).as_string();
  // The third parameter is the optional keyword case; its boolean is read only when a value was
  // given.
  bool exact_case = !f.param(2).is_void() && f.param(2).as_bool();
  // Without this return the loop below would never end, because an empty needle is found at from
  // and from would not advance.
  if (find.empty()) return f.self;
  // The folded texts serve only to find positions. The output is cut from s, so the text between
  // matches keeps its letter case.
  std::u16string haystack = exact_case ? s : text::lowercase(s);
  std::u16string needle = exact_case ? find : text::lowercase(find);
  std::u16string out;
  size_t from = 0;
  // The search resumes after the match, so matches do not overlap and inserted text is not
  // searched again: replacing "aa" with "b" in "aaa" gives "ba". With "aXbx", "x" and "-", the
  // haystack is "axbx", matches are at 1 and 3, and out becomes "a-b-".
  for (size_t at; (at = haystack.find(needle, from)) != std::u16string::npos; from = at + needle.size())
    out.append(s, from, at - from).append(replacement);
  out.append(s, from);
  return Value::string(std::move(out));
}

// Any value can follow the text, since display_string makes its string form; that step is why this
// method uses the interpreter.
Value concatenate(Interp& in, Frame& f) { return Value::string(self_text(f) + display_string(in, f.param(0))); }

// Serves both oncompare rows: a tag is compared by its name, and any other argument must be a
// string, as the two parameter tables demand.
Value compare_text(Interp&, Frame& f) {
  const Value& other = f.param(0);
  const std::u16string& o = other.is(Kind::Tag) ? other.as_tag()->name() : other.as_string();
  return Value::integer(text::compare_ignoring_case(self_text(f), o));
}

Value uppercase(Interp&, Frame& f) { return Value::string(text::uppercase(self_text(f))); }
Value lowercase(Interp&, Frame& f) { return Value::string(text::lowercase(self_text(f))); }

constexpr ParamEntry start_length[] = {{u"start", u"integer", kRequired}, {u"length", u"integer", kOptional}};
constexpr ParamEntry find_text[] = {{u"find", u"string", kRequired}};
constexpr ParamEntry position[] = {{u"position", u"integer", kRequired}};
// The order matters: replace reads these by index, with case as param(2).
constexpr ParamEntry replace_params[] = {
    {u"find", u"string", kRequired}, {u"replacement", u"string", kRequired}, {u"case", u"boolean", kKeyword}};
constexpr ParamEntry any_other[] = {{u"other", u"any", kRequired}};
constexpr ParamEntry string_other[] = {{u"other", u"string", kRequired}};
constexpr ParamEntry tag_other[] = {{u"other", u"tag", kRequired}};

const Row rows[] = {
    {method(u"string", u"size", size), u"The number of UTF-16 code units."},
    {method(u"string", u"sub", sub, start_length),
     u"At most length code units (all when omitted) from position start (1-based)."},
    {method(u"string", u"contains", contains, find_text), u"True when the text holds find, letter case exact."},
    {method(u"string", u"endsWith", ends_with, find_text), u"True when the text ends with find, letter case exact."},
    {method(u"string", u"beginsWith", begins_with, find_text), u"True when the text begins with find, letter case exact."},
    {method(u"string", u"isWhiteSpace", is_white_space, position),
     u"True when the code unit at position (1-based) is white space; false outside the text."},
    {method(u"string", u"trim", trim), u"The text without leading and trailing white space."},
    {method(u"string", u"replace", replace, replace_params),
     u"The text with every occurrence of find replaced; letter case is ignored unless -case=true."},
    {method(u"string", u"+", concatenate, any_other), u"The text followed by the string form of other."},
    {method(u"string", u"oncompare", compare_text, string_other), u"Compares two texts ignoring letter case."},
    {method(u"string", u"oncompare", compare_text, tag_other), u"Compares the text with a tag's name ignoring letter case."},
    {method(u"string", u"uppercase", uppercase), u"The text in upper case."},
    {method(u"string", u"lowercase", lowercase), u"The text in lower case."},
};

}  // namespace

// Hands the whole table to register_rows; a method missing from rows is not registered here.
void register_string_methods() { register_rows(rows); }

}  // namespace tivok9::natives
