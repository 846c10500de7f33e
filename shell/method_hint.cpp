#include "method_hint.h"

#include <algorithm>

#include "suggest.h"

namespace shell {
namespace {

// The method names a member call on a value of `type` can reach.
std::vector<tivok9::Tag> reachable_method_names(const tivok9::TypeInfo* type) {
  std::vector<tivok9::Tag> names;
  const tivok9::TypeInfo* root = tivok9::find_type(tivok9::intern(u"any"));
  bool root_seen = false;
  for (; type; type = type->parent) {
    for (const tivok9::MethodInfo* method : type->methods) names.push_back(method->name);
    root_seen = root_seen || type == root;
  }
  if (root && !root_seen) {
    for (const tivok9::MethodInfo* method : root->methods) names.push_back(method->name);
  }
  return names;
}

}  // namespace

std::u16string with_method_hint(const tivok9::Failure& failure, const tivok9::Value& target, tivok9::Tag name) {
  if (failure.code() != tivok9::code::kNoMethod) return failure.message();
  std::vector<tivok9::Tag> reachable = reachable_method_names(tivok9::find_type(tivok9::type_tag_of(target)));
  if (std::ranges::find(reachable, name) != reachable.end()) return failure.message();
  // A setter is only ever mistaken for another setter, a getter for a getter.
  bool setter = name->name().ends_with(u'=');
  std::vector<std::string> candidates;
  for (tivok9::Tag tag : reachable) {
    if (tag->name().ends_with(u'=') == setter) candidates.push_back(tivok9::utf8(tag->name()));
  }
  auto nearest = nearest_name(tivok9::utf8(name->name()), candidates);
  if (!nearest) return failure.message();
  return failure.message() + u"; did you mean '" + tivok9::utf16(*nearest) + u"'?";
}

}  // namespace shell
