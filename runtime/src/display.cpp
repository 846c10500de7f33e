/*
 * Builds the text of a value by a recursive walk over its kind. Compound values go through
 * show_list, which passes a growing nesting count back to show, so that even a list holding itself
 * ends. Objects leave the walk for their own asString member, if a type below `any` defines one.
 * The number and duration formats stand apart so that other code can give the same text, and
 * describe_arg_types names argument types, not their values.
 */
#include "display.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "nesting.h"
#include "registry.h"
#include "tivok9/runtime.h"

namespace tivok9 {
namespace display {

// NaN is answered first because to_chars could print its sign bit as "-nan".
std::u16string decimal(double d) {
  if (std::isnan(d)) return u"nan";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  std::string text(buffer, end);
  // 1500.0 arrives as "1500" and gains ".0", which keeps it distinct from an integer; 100000.0
  // arrives as "1e+05" and stays as it is.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";  // "inf" holds an n
  return utf16(text);
}

std::u16string duration(const Duration& d) {
  // Division drops the milliseconds toward zero, and the sign is taken from what remains: -61500
  // gives -0:01:01, but -500 gives 0:00:00 with no minus.
  int64_t seconds = d.millis / 1000;
  // Splitting a non-negative magnitude keeps the minus out of the minutes and seconds. For 90061
  // seconds the parts are 25, 1 and 1, printed 25:01:01.
  uint64_t magnitude = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%llu:%02llu:%02llu", seconds < 0 ? "-" : "",
                static_cast<unsigned long long>(magnitude / 3600),
                static_cast<unsigned long long>(magnitude / 60 % 60),
                static_cast<unsigned long long>(magnitude % 60));
  return utf16(buffer);
}

}  // namespace display

namespace {

// The walk stops before `any`, so an asString found only there does not count as the type's own.
bool has_own_as_string(const TypeInfo* type) {
  static const Tag as_string = intern(u"asString");
  for (const TypeInfo* t = type; t && t != registry::any_type(); t = t->parent)
    if (!registry::methods_named(t, as_string).empty()) return true;
  return false;
}

std::u16string show(Interp& state, const Value& v, int nesting);

// An empty list gives "()". Items are one level deeper than the list, which is what brings the
// limit in show nearer.
std::u16string show_list(Interp& state, const std::vector<Value>& items, int nesting) {
  std::u16string out = u"(";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += u", ";
    out += show(state, items[i], nesting + 1);
  }
  return out + u")";
}

std::u16string show_object(Interp& state, const Value& v) {
  const TypeInfo* type = type_of(v);
  if (!has_own_as_string(type)) return u"<" + type->name->name() + u">";
  static const Tag as_string = intern(u"asString");
  Value text = state.call_member(v, as_string, {});
  // An asString may return something other than a string; that result is then shown in turn, with
  // nesting starting again from 0.
  return text.is(Kind::String) ? text.as_string() : display_string(state, text);
}

// Values nest without end (and lists may hold themselves): past the limit a
// value made of others prints as "(...)". An object prints through its
// asString, which starts a string form of its own.
std::u16string show(Interp& state, const Value& v, int nesting) {
  // The limit cuts only values with parts, so a number or string at that depth still prints in
  // full.
  if (nesting >= nesting::kLimit && nesting::has_parts(v)) return u"(...)";
  switch (v.kind()) {
    case Kind::Void:
      // A void item leaves a gap in a list: void and 1 print as "(, 1)".
      return u"";
    case Kind::Null:
      return u"null";
    case Kind::Boolean:
      return v.as_bool() ? u"true" : u"false";
    case Kind::Integer:
      return utf16(std::to_string(v.as_int()));
    case Kind::Decimal:
      return display::decimal(v.as_dec());
    case Kind::String:
      // Strings are not quoted or escaped, so a list of the one string "a, b" looks the same as a
      // list of "a" and "b".
      return v.as_string();
    case Kind::Tag:
      return v.as_tag()->name();
    case Kind::Keyword: {
      const Keyword& k = v.as_keyword();
      std::u16string out = u"-" + k.name->name();
      // A keyword with a void value prints as a bare flag, -name, without the equals sign.
      return k.value.is_void() ? out : out + u"=" + show(state, k.value, nesting + 1);
    }
    case Kind::Pair:
      return show_list(state, {v.as_pair().first, v.as_pair().second}, nesting);
    case Kind::Array:
    case Kind::StaticArray:
      return show_list(state, v.as_list().items, nesting);
    case Kind::Duration:
      return display::duration(v.as_duration());
    case Kind::Locale:
      return utf16(v.as_locale().id);
    case Kind::SerializationElement:
      // An element prints like a pair of its key and its value.
      return show_list(state, {Value::string(v.as_element().key), v.as_element().value}, nesting);
    case Kind::Object:
      return show_object(state, v);
  }
  return u"";
}

}  // namespace

std::u16string display_string(Interp& state, const Value& v) { return show(state, v, 0); }

std::u16string describe_arg_types(const Args& args) {
  std::u16string out;
  for (const Arg& arg : args) {
    if (!out.empty()) out += u", ";
    // A positional argument has a null keyword and shows its type alone; a keyword argument shows
    // as -name=type.
    if (arg.keyword) out += u"-" + arg.keyword->name() + u"=";
    out += type_tag_of(arg.value)->name();
  }
  return out;
}

}  // namespace tivok9
