// The accessors `'name'` and `'name'=` registered for every data member.
#include "natives.h"

namespace tivok9::natives {

Value& member_of(const MethodInfo& accessor, const Value& self) {
  auto& members = self.as_object().members();
  auto slot = static_cast<size_t>(accessor.member_slot);
  if (accessor.member_slot < 0 || slot >= members.size())
    fail(code::kRuntime, accessor.name->name() + u" has no data member in this " + type_tag_of(self)->name());
  return members[slot];
}

Value member_get(Interp&, Frame& f) { return member_of(*f.method, f.self); }

Value member_set(Interp&, Frame& f) {
  member_of(*f.method, f.self) = f.param(0);
  return Value();
}

}  // namespace tivok9::natives
