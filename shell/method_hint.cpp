/*
 * Adds hints to the runtime's failure messages: near names, the overloads there are, or how to
 * write an argument. The with_..._hint functions take the failure together with the call that was
 * made, and list overloads only if refusal_of() finds that this very call was refused, not one
 * made further in. Candidates come from the runtime's registered types and methods, from ICU's
 * names, or from trying selectors on a sample value. Where nothing fits, the message comes back
 * unchanged.
 */
#include "method_hint.h"

#include <algorithm>

#include "help.h"
#include "known_names.h"
#include "shell_calls.h"
#include "signature.h"
#include "suggest.h"

namespace shell {
namespace {

using tivok9::MethodInfo;
using tivok9::TypeInfo;
using tivok9::utf16;
using tivok9::utf8;

// These are matched against the start of a message and cut off by length to get the name, so they
// must agree with the runtime's wording to the last space.
constexpr std::u16string_view kUnknownPart = u"Invalid date part: ";
constexpr std::u16string_view kUnknownZone = u"Unknown time zone: ";
constexpr std::u16string_view kUnknownLocale = u"Unknown locale: ";
constexpr size_t kNearestShown = 3;

// Interned on the first call and reused afterwards.
tivok9::Tag on_create() {
  static const tivok9::Tag tag = tivok9::intern(u"onCreate");
  return tag;
}

// "format(format::string, -locale::locale)", the owner named when it is a
// parent's and the visibility when it is not public.
std::string overload(const MethodInfo& method, const std::string& shown_name) {
  std::string text = shown_name + "(" + parameter_list(method) + ")";
  if (method.visibility == tivok9::kProtected) text += " protected";
  if (method.visibility == tivok9::kPrivate) text += " private";
  return text;
}

std::u16string joined(const std::vector<std::string>& overloads) {
  std::string text;
  for (const std::string& o : overloads) text += (text.empty() ? "" : ", ") + o;
  return tivok9::utf16(text);
}

// Gives empty text when no candidate is near, so callers can append it without a test.
std::u16string suggestion(const std::string& name, const std::vector<std::string>& candidates) {
  auto nearest = nearest_name(name, candidates);
  return nearest ? u"; did you mean '" + tivok9::utf16(*nearest) + u"'?" : u"";
}

// The dispatcher's finding that no method accepts exactly this call (not
// one made further in); null otherwise.
const tivok9::RefusedCall* none_accepts(const tivok9::Failure& failure, const TypeInfo* type,
                                        tivok9::Tag name, const tivok9::Args& args) {
  // A refusal that carries a hidden method is left out, so the caller does not go on to list
  // overloads for it.
  const tivok9::RefusedCall* refusal = refusal_of(failure, type, name, args);
  return refusal && !refusal->hidden() ? refusal : nullptr;
}

std::string joined_hints(const std::vector<std::string>& hints) {
  std::string text;
  for (const std::string& hint : hints) text += "; " + hint;
  return text;
}

// A string given where a parameter of this type belongs, written as the
// call that makes the value: locale('fr_FR'), date('2008-03-01').
std::optional<std::string> made_from_string(const tivok9::Value& value, tivok9::Tag type) {
  static const tivok9::Tag locale = tivok9::intern(u"locale"), date = tivok9::intern(u"date");
  if (!value.is(tivok9::Kind::String) || (type != locale && type != date)) return std::nullopt;
  std::string text;
  for (char c : utf8(value.as_string()))
    text += c == '\'' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return utf8(type->name()) + "('" + text + "')";
}

// What the arguments of a refused call got wrong against the overloads
// there are: a keyword none of them has, or a string where none takes one
// but one wants a locale or a date.
std::vector<std::string> argument_hints(const std::vector<const MethodInfo*>& overloads,
                                        const tivok9::Args& args) {
  std::vector<std::string> hints, keywords = keyword_names(overloads);
  auto add = [&hints](std::string hint) {
    // Several overloads can want the same thing; each hint is shown once.
    if (std::ranges::find(hints, hint) == hints.end()) hints.push_back(std::move(hint));
  };
  size_t position = 0;
  for (const tivok9::Arg& arg : args) {
    // The parameters this argument would bind to, one overload after another.
    std::vector<const tivok9::ParamInfo*> slots;
    for (const MethodInfo* m : overloads) {
      // A keyword argument has no position. An empty `placed` equals no index, so the test below
      // then rests on the name alone.
      std::optional<size_t> placed = arg.keyword ? std::nullopt : tivok9::positional_parameter(*m, position);
      for (size_t i = 0; i < m->params.size(); ++i) {
        const tivok9::ParamInfo& p = m->params[i];
        bool named = arg.keyword && p.kind == tivok9::kKeyword && p.name == arg.keyword;
        if (named || placed == i) slots.push_back(&p);
      }
    }
    // Only arguments without a keyword advance the count: in f(1, -x=2, 3) the 3 is at position 1.
    if (!arg.keyword) ++position;
    // No overload has a keyword of this name, so it is probably mistyped.
    if (arg.keyword && slots.empty()) {
      if (auto nearest = nearest_name(utf8(arg.keyword->name()), keywords))
        add("did you mean -" + *nearest + "?");
    }
    bool taken_as_is = std::ranges::any_of(
        slots, [&](const tivok9::ParamInfo* p) { return tivok9::value_satisfies(arg.value, p->type); });
    // One overload that takes the value as it is suffices: this argument is then not what was
    // wrong.
    if (taken_as_is) continue;
    for (const tivok9::ParamInfo* p : slots) {
      if (auto written = made_from_string(arg.value, p->type)) {
        // Gives "write locale('fr_FR')" for a positional argument and "write
        // -locale=locale('fr_FR')" for a keyword one.
        add("write " + (arg.keyword ? "-" + utf8(p->name->name()) + "=" : "") + *written);
      }
    }
  }
  return hints;
}

// How the script named the field selector `part`: -day, ::day or 'day'.
std::string selector_as_written(const tivok9::Args& args, const std::u16string& part,
                                const std::string& name) {
  // Looks for the argument that carried the mistyped name and puts the corrected name in the same
  // form; with no such keyword or tag, the quoted form is used.
  for (const tivok9::Arg& arg : args) {
    if (arg.keyword && arg.keyword->name() == part) return "-" + name;
    if (!arg.keyword && arg.value.is(tivok9::Kind::Tag) && arg.value.as_tag()->name() == part)
      return "::" + name;
  }
  return "'" + name + "'";
}

// The nearest selector for "Invalid date part: days", written as the script
// wrote its own.
std::u16string with_selector_hint(const std::u16string& message, const tivok9::Value& target,
                                  const tivok9::Args& args) {
  // The message must start with kUnknownPart, which with_method_hint() checks before calling.
  std::u16string part = message.substr(kUnknownPart.size());
  auto nearest = nearest_name(utf8(part), field_selectors(tivok9::type_of(target)));
  if (!nearest) return message;
  return message + u"; did you mean " + utf16(selector_as_written(args, part, *nearest)) + u"?";
}

// Up to kNearestShown names give "; did you mean A or B or C?", and none gives empty text.
std::string nearest_hint(const std::string& name, std::vector<std::string> known) {
  std::vector<std::string> nearest = nearest_names(name, std::move(known), kNearestShown);
  std::string text;
  for (const std::string& n : nearest) text += (text.empty() ? "; did you mean " : " or ") + n;
  return text.empty() ? text : text + "?";
}

}  // namespace

// "Unknown locale: " followed by a name gets the nearest locales appended, an unknown zone the
// nearest zones; other messages pass through.
std::u16string with_name_hint(const std::u16string& message) {
  if (message.starts_with(kUnknownZone))
    return message + utf16(nearest_zones_hint(utf8(message.substr(kUnknownZone.size()))));
  if (message.starts_with(kUnknownLocale)) {
    return message + utf16(nearest_locales_hint(utf8(message.substr(kUnknownLocale.size()))));
  }
  return message;
}

// A keyword that several overloads share appears once for each of them.
std::vector<std::string> keyword_names(const std::vector<const MethodInfo*>& overloads) {
  std::vector<std::string> keywords;
  for (const MethodInfo* m : overloads) {
    for (const tivok9::ParamInfo& p : m->params) {
      if (p.kind == tivok9::kKeyword) keywords.push_back(utf8(p.name->name()));
    }
  }
  return keywords;
}

// Asks a new value of the type for each of its getters as a selector: the
// module alone knows its selector names.
std::vector<std::string> field_selectors(const TypeInfo* type) {
  static const tivok9::Tag get = tivok9::intern(u"get");
  std::vector<std::string> selectors;
  // The trial calls run in an interpreter of their own, not in the script's.
  tivok9::Interp probe;
  tivok9::Value sample;
  try {
    // A type whose value cannot be made without arguments yields no selectors, and so no hint.
    sample = probe.call_free(type->name, {});
  } catch (const tivok9::Failure&) {
    return selectors;
  }
  for (const MethodInfo* m : tivok9::chain_methods(type)) {
    // A method counts as a getter when it can be called with no arguments, that is, when no
    // parameter is required.
    bool getter = std::ranges::none_of(
        m->params, [](const tivok9::ParamInfo& p) { return p.kind == tivok9::kRequired; });
    if (!getter || m->name->name().ends_with(u'=') || m->visibility != tivok9::kPublic) continue;
    try {
      // Calls get with the getter's name as a keyword set to true, such as -day=true. A failure
      // means the name is no selector and it is left out.
      probe.call_member(sample, get, {tivok9::Arg(m->name, tivok9::Value::boolean(true))});
      selectors.push_back(method_name(*m));
    } catch (const tivok9::Failure&) {
    }
  }
  return selectors;
}

// A name can belong to a type, to free methods or to both; the type's onCreate methods come first,
// then the free ones. Empty when it is neither.
std::vector<const MethodInfo*> free_call_overloads(tivok9::Tag name) {
  std::vector<const MethodInfo*> overloads;
  if (const TypeInfo* type = tivok9::find_type(name)) overloads = tivok9::chain_methods(type, on_create());
  std::ranges::copy(tivok9::free_methods(name), std::back_inserter(overloads));
  return overloads;
}

std::string nearest_zones_hint(const std::string& id) { return nearest_hint(id, zone_ids()); }

// A two- or three-letter language code is a word of its own, near many others.
std::string nearest_locales_hint(const std::string& id) {
  constexpr size_t kShortestTypo = 4;
  return id.size() < kShortestTypo ? "" : nearest_hint(id, locale_ids());
}

std::u16string with_comparison_hint(const tivok9::Failure& failure, const tivok9::Value& left,
                                    const tivok9::Value& right) {
  static const tivok9::Tag date = tivok9::intern(u"date");
  // With strings on both sides the left one is taken; the other is then no date and the message
  // stays as it is.
  const tivok9::Value* text = left.is(tivok9::Kind::String)    ? &left
                              : right.is(tivok9::Kind::String) ? &right
                                                               : nullptr;
  const tivok9::Value& other = text == &left ? right : left;
  // The test of `text` must come before type_of(other): with no string on either side, `other` is
  // merely the left value.
  if (failure.code() != tivok9::code::kIncomparable || !text || tivok9::type_of(other)->name != date) {
    return failure.message();
  }
  // The optional is filled here, since made_from_string() refuses only values that are not strings
  // and types other than locale and date.
  return failure.message() + u"; write " + utf16(*made_from_string(*text, date));
}

std::u16string with_method_hint(const tivok9::Failure& failure, const tivok9::Value& target, tivok9::Tag name,
                                const tivok9::Args& args) {
  const TypeInfo* type = tivok9::type_of(target);
  // Checked before the refusal, because a wrong selector is told by its message and not by the
  // kind of failure.
  if (failure.message().starts_with(kUnknownPart)) return with_selector_hint(failure.message(), target, args);
  const tivok9::RefusedCall* refusal = none_accepts(failure, type, name, args);
  // Not a refusal of this very call, so its overloads would mislead; at most an unknown zone or
  // locale gets a hint.
  if (!refusal) return with_name_hint(failure.message());
  std::u16string label = refusal->callee().label();
  std::vector<const MethodInfo*> overloads = tivok9::chain_methods(type, name);
  if (!overloads.empty()) {
    std::vector<std::string> own, inherited;
    for (const MethodInfo* m : overloads) {
      // The chain also holds methods of parent types. Those are shown with their owner, as in
      // "parent->name(...)", and listed after the type's own.
      if (m->owner == type) {
        own.push_back(overload(*m, method_name(*m)));
      } else {
        inherited.push_back(overload(*m, tivok9::utf8(m->owner->name->name()) + "->" + method_name(*m)));
      }
    }
    std::u16string message = failure.message() + utf16(joined_hints(argument_hints(overloads, args)));
    // Without own overloads the inherited ones are the main list and need no "inherited:" label.
    if (own.empty()) return message + u"; " + label + u" has: " + joined(inherited);
    std::u16string text = message + u"; " + label + u" has: " + joined(own);
    return inherited.empty() ? text : text + u"; inherited: " + joined(inherited);
  }
  // A setter is only ever mistaken for another setter, a getter for a getter.
  bool setter = name->name().ends_with(u'=');
  // Reached when the type has no method of this name at all, so the name itself is taken as the
  // mistake.
  std::vector<std::string> candidates;
  for (const MethodInfo* m : tivok9::chain_methods(type)) {
    if (m->name->name().ends_with(u'=') == setter) candidates.push_back(method_name(*m));
  }
  return failure.message() + suggestion(tivok9::utf8(name->name()), candidates);
}

std::u16string with_free_call_hint(const tivok9::Failure& failure, tivok9::Tag name,
                                   const tivok9::Args& args) {
  // The null type stands for a free call, which has no target value.
  if (!none_accepts(failure, nullptr, name, args)) return with_name_hint(failure.message());
  std::string shown_name = tivok9::utf8(name->name());
  std::vector<const MethodInfo*> overloads = free_call_overloads(name);
  std::vector<std::string> shown;
  for (const MethodInfo* m : overloads) shown.push_back(overload(*m, shown_name));
  // A known name is answered with its overloads; an unknown one gets the nearest callable name
  // instead.
  if (!shown.empty()) {
    return failure.message() + utf16(joined_hints(argument_hints(overloads, args))) + u"; " + name->name() +
           u" has: " + joined(shown);
  }
  return failure.message() + suggestion(shown_name, callable_names());
}

// Collects free methods, types that can be called, help and the shell's own calls. A type that
// shares its name with a free method is listed twice.
std::vector<std::string> callable_names() {
  std::vector<std::string> names;
  for (tivok9::Tag free : tivok9::free_method_names()) names.push_back(tivok9::utf8(free->name()));
  for (const TypeInfo* type : tivok9::all_types()) {
    if (is_callable_name(type->name)) names.push_back(tivok9::utf8(type->name->name()));
  }
  names.push_back("help");
  std::ranges::copy(shell_call_names(), std::back_inserter(names));
  return names;
}

bool is_callable_name(tivok9::Tag name) {
  if (name == help_tag() || is_shell_call(name) || !tivok9::free_methods(name).empty()) return true;
  const TypeInfo* type = tivok9::find_type(name);
  // A type can be called by name only if it or a parent has an onCreate method.
  return type && !tivok9::chain_methods(type, on_create()).empty();
}

// The pointer cast gives null for other kinds of failure. Type, name and arguments must all match,
// so a refusal from a call made inside the method is not taken for this one.
const tivok9::RefusedCall* refusal_of(const tivok9::Failure& failure, const TypeInfo* type, tivok9::Tag name,
                                      const tivok9::Args& args) {
  const auto* refusal = dynamic_cast<const tivok9::RefusedCall*>(&failure);
  return refusal && refusal->callee().is(type, name, args) ? refusal : nullptr;
}

// True when this call was refused with no hidden method involved, or with one that `type` itself
// owns. A hidden method of a parent gives false, as does one met in a free call, where `type` is
// null.
bool names_the_call(const tivok9::Failure& failure, const TypeInfo* type, tivok9::Tag name,
                    const tivok9::Args& args) {
  const tivok9::RefusedCall* refusal = refusal_of(failure, type, name, args);
  if (!refusal) return false;
  const MethodInfo* hidden = refusal->hidden();
  return !hidden || (type && hidden->owner == type);
}

}  // namespace shell
