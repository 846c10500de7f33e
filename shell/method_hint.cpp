#include "method_hint.h"

#include <algorithm>

#include "help.h"
#include "shell_calls.h"
#include "signature.h"
#include "suggest.h"

namespace shell {
namespace {

using tivok9::MethodInfo;
using tivok9::TypeInfo;

tivok9::Tag on_create() {
  static const tivok9::Tag tag = tivok9::intern(u"onCreate");
  return tag;
}

// The types a member call on a value of `type` searches, in dispatch order.
std::vector<const TypeInfo*> search_chain(const TypeInfo* type) {
  std::vector<const TypeInfo*> chain;
  for (; type; type = type->parent) chain.push_back(type);
  const TypeInfo* root = tivok9::find_type(tivok9::intern(u"any"));
  if (root && std::ranges::find(chain, root) == chain.end()) chain.push_back(root);
  return chain;
}

std::vector<const MethodInfo*> overloads_in(const std::vector<const TypeInfo*>& chain, tivok9::Tag name) {
  std::vector<const MethodInfo*> found;
  for (const TypeInfo* type : chain) {
    auto entry = type->by_name.find(name);
    if (entry != type->by_name.end()) found.insert(found.end(), entry->second.begin(), entry->second.end());
  }
  return found;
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

std::u16string suggestion(const std::string& name, const std::vector<std::string>& candidates) {
  auto nearest = nearest_name(name, candidates);
  return nearest ? u"; did you mean '" + tivok9::utf16(*nearest) + u"'?" : u"";
}

// True when the message is the dispatcher's refusal of exactly this call,
// not one raised by a call further in.
bool refuses(const tivok9::Failure& failure, const std::u16string& label) {
  return failure.code() == tivok9::code::kNoMethod && failure.message().starts_with(u"No method " + label + u" that accepts (");
}

}  // namespace

std::u16string with_method_hint(const tivok9::Failure& failure, const tivok9::Value& target, tivok9::Tag name) {
  const TypeInfo* type = tivok9::type_of(target);
  std::u16string label = type->name->name() + u"->" + name->name();
  if (!refuses(failure, label)) return failure.message();
  std::vector<const TypeInfo*> chain = search_chain(type);
  std::vector<const MethodInfo*> overloads = overloads_in(chain, name);
  if (!overloads.empty()) {
    std::vector<std::string> own, inherited;
    for (const MethodInfo* m : overloads) {
      if (m->owner == type) {
        own.push_back(overload(*m, method_name(*m)));
      } else {
        inherited.push_back(overload(*m, tivok9::utf8(m->owner->name->name()) + "->" + method_name(*m)));
      }
    }
    if (own.empty()) return failure.message() + u"; " + label + u" has: " + joined(inherited);
    std::u16string text = failure.message() + u"; " + label + u" has: " + joined(own);
    return inherited.empty() ? text : text + u"; inherited: " + joined(inherited);
  }
  // A setter is only ever mistaken for another setter, a getter for a getter.
  bool setter = name->name().ends_with(u'=');
  std::vector<std::string> candidates;
  for (const TypeInfo* t : chain) {
    for (const MethodInfo* m : t->methods) {
      if (m->name->name().ends_with(u'=') == setter) candidates.push_back(method_name(*m));
    }
  }
  return failure.message() + suggestion(tivok9::utf8(name->name()), candidates);
}

std::u16string with_free_call_hint(const tivok9::Failure& failure, tivok9::Tag name) {
  if (!refuses(failure, name->name())) return failure.message();
  std::string shown_name = tivok9::utf8(name->name());
  std::vector<std::string> shown;
  if (const TypeInfo* type = tivok9::find_type(name)) {
    for (const MethodInfo* m : overloads_in(search_chain(type), on_create())) shown.push_back(overload(*m, shown_name));
  }
  for (const MethodInfo* m : tivok9::free_methods(name)) shown.push_back(overload(*m, shown_name));
  if (!shown.empty()) return failure.message() + u"; " + name->name() + u" has: " + joined(shown);
  return failure.message() + suggestion(shown_name, callable_names());
}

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
  return type && !overloads_in(search_chain(type), on_create()).empty();
}

}  // namespace shell
