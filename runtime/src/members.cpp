// The accessors `'name'` and `'name'=` registered for every data member.
#include "natives.h"

namespace tivok9::natives {
namespace {

Value& member_of(Frame& f) {
  auto& members = f.self.as_object().members();
  auto slot = static_cast<size_t>(f.method->member_slot);
  if (f.method->member_slot < 0 || slot >= members.size())
    fail(code::kRuntime, f.method->name->name() + u" has no data member in this " + type_tag_of(f.self)->name());
  return members[slot];
}

}  // namespace

Value member_get(Interp&, Frame& f) { return member_of(f); }

Value member_set(Interp&, Frame& f) {
  member_of(f) = f.param(0);
  return Value();
}

}  // namespace tivok9::natives
