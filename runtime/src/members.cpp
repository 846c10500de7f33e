// The accessors `'name'` and `'name'=` registered for every data member.
//
// A member may not be given a value that holds its own object, at any depth:
// objects are freed by reference counts, and such a cycle would never be.
// Refusing the store that closes it costs only the stores of values made of
// values, which are rare (a date's members hold a text and a boolean), where
// collecting cycles would cost every object made.
#include <unordered_set>

#include "natives.h"

namespace tivok9::natives {
namespace {

// Whether `target` is among the objects `from` holds, at any depth. Each
// shared part is looked at once, so values that share parts (a pair of the
// same pair, 64 deep) take time in proportion to their distinct parts.
bool holds(const Value& from, const Object* target) {
  std::vector<const Value*> pending{&from};
  std::unordered_set<const void*> seen;
  auto visit = [&](const void* part, std::initializer_list<const Value*> values) {
    if (seen.insert(part).second) pending.insert(pending.end(), values);
  };
  while (!pending.empty()) {
    const Value& v = *pending.back();
    pending.pop_back();
    if (!v.holds_values()) continue;
    switch (v.kind()) {
      case Kind::Object:
        if (v.if_object() == target) return true;
        if (seen.insert(v.if_object()).second)
          for (const Value& member : v.as_object().members()) pending.push_back(&member);
        break;
      case Kind::Array:
      case Kind::StaticArray:
        if (seen.insert(&v.as_list()).second)
          for (const Value& item : v.as_list().items) pending.push_back(&item);
        break;
      case Kind::Keyword:
        visit(&v.as_keyword(), {&v.as_keyword().value});
        break;
      case Kind::Pair:
        visit(&v.as_pair(), {&v.as_pair().first, &v.as_pair().second});
        break;
      case Kind::SerializationElement:
        visit(&v.as_element(), {&v.as_element().value});
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

Value& member_of(const MethodInfo& accessor, const Value& self) {
  std::span<Value> members = self.as_object().members();
  auto slot = static_cast<size_t>(accessor.member_slot);
  if (accessor.member_slot < 0 || slot >= members.size())
    fail(code::kRuntime, accessor.name->name() + u" has no data member in this " + type_tag_of(self)->name());
  return members[slot];
}

void refuse_cycle(const MethodInfo& setter, const Value& self, const Value& value) {
  if (!holds(value, self.if_object())) return;
  const TypeInfo* type = self.as_object().type();
  std::u16string name = type->members[static_cast<size_t>(setter.member_slot)]->name();
  fail(code::kInvalidParameter, u"Cannot store in the member '" + name + u"' of a " + type->name->name() +
                                    u" a value that holds that " + type->name->name() +
                                    u": an object that holds itself would never be freed");
}

Value member_get(Interp&, Frame& f) { return member_of(*f.method, f.self); }

Value member_set(Interp&, Frame& f) {
  store_member(*f.method, f.self, f.param(0));
  return Value();
}

}  // namespace tivok9::natives
