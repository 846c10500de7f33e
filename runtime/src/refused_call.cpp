// A refused call as data: who was called, with what, and which method hid.
#include <algorithm>

#include "tivok9/runtime.h"

namespace tivok9 {

// Keeps only the keyword and type tag of each argument, not its value. A null type stands for a
// free method.
Callee Callee::of(const TypeInfo* type, Tag name, const Args& args) {
  Callee callee{type, name, {}};
  callee.args.reserve(args.size());
  for (const Arg& arg : args) callee.args.push_back({arg.keyword, type_tag_of(arg.value)});
  return callee;
}

// Two calls match when the arguments agree in number, order, keyword and type; different values of
// the same type still match.
bool Callee::is(const TypeInfo* other_type, Tag other_name, const Args& other_args) const {
  auto same = [](const Argument& a, const Arg& b) {
    return a.keyword == b.keyword && a.type == type_tag_of(b.value);
  };
  return type == other_type && name == other_name && std::ranges::equal(args, other_args, same);
}

// Gives "type->name" for a method of a type and the bare name for a free one.
std::u16string Callee::label() const {
  return type ? type->name->name() + u"->" + name->name() : name->name();
}

RefusedCall::RefusedCall(std::u16string message, Callee callee, const MethodInfo* hidden)
    : Failure(code::kNoMethod, std::move(message)), callee_(std::move(callee)), hidden_(hidden) {}

RefusedCall::~RefusedCall() = default;

}  // namespace tivok9
