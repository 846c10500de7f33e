/*
 * Writes a registered method as one line of text. signature joins the visibility, the owner, the
 * results of method_name and parameter_list, and the return type if there is one. Spellings come
 * from the method's registration record where it has them and from its tags otherwise, except that
 * the owner's name is read from its tag.
 */
#include "signature.h"

namespace shell {
namespace {

using tivok9::utf8;

// A tag keeps the spelling it was first interned with, which may be another
// module's; the record has the one this method was registered with.
std::string spelled(const char16_t* registered, tivok9::Tag tag) {
  return registered ? utf8(registered) : utf8(tag->name());
}

std::string parameter(const tivok9::MethodInfo& method, size_t index) {
  const tivok9::ParamInfo& param = method.params[index];
  // The record's parameters are indexed in step with method.params. Without a record or its
  // parameter table, entry is null and the tags supply both spellings.
  const tivok9::ParamEntry* entry = method.record && method.record->params ? &method.record->params[index] : nullptr;
  std::string text = spelled(entry ? entry->name : nullptr, param.name) + "::" +
                     spelled(entry ? entry->type : nullptr, param.type);
  switch (param.kind) {
    case tivok9::kOptional: return text + " optional";
    case tivok9::kKeyword: return "-" + text;
    default: return text;
  }
}

std::string visibility(tivok9::Visibility v) {
  switch (v) {
    case tivok9::kProtected: return "protected";
    case tivok9::kPrivate: return "private";
    default: return "public";
  }
}

}  // namespace

std::string parameter_list(const tivok9::MethodInfo& method) {
  std::string text;
  for (size_t i = 0; i < method.params.size(); ++i) text += (i == 0 ? "" : ", ") + parameter(method, i);
  // The rest name follows the dots directly, and the comma is left out when no parameter comes
  // before it.
  if (method.rest) {
    text += (method.params.empty() ? "..." : ", ...") + spelled(method.record ? method.record->rest : nullptr, method.rest);
  }
  return text;
}

std::string method_name(const tivok9::MethodInfo& method) {
  return spelled(method.record ? method.record->name : nullptr, method.name);
}

std::string signature(const tivok9::MethodInfo& method) {
  std::string text = visibility(method.visibility) + " ";
  if (method.owner) text += utf8(method.owner->name->name()) + "->";
  text += method_name(method) + "(" + parameter_list(method) + ")";
  if (method.returns) text += "::" + spelled(method.record ? method.record->returns : nullptr, method.returns);
  return text;
}

}  // namespace shell
