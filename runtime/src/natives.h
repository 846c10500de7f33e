// Native methods of the runtime, registered through the same record path as
// a module's: each natives file ends with its table of rows.
#pragma once

#include <span>

#include "tivok9/runtime.h"

namespace tivok9::natives {

struct Row {
  MethodRecord record;
  const char16_t* doc;
};

// A public method record; owner null makes a free method.
constexpr MethodRecord method(const char16_t* owner, const char16_t* name, MethodFn entry,
                              std::span<const ParamEntry> params = {}, const char16_t* rest = nullptr) {
  return {owner,
          name,
          rest,
          nullptr,
          entry,
          method_flags(params.size(), kPublic),
          params.empty() ? nullptr : params.data(),
          0};
}

// Registers built-in rows; a row the registry refuses is a defect of the
// runtime itself, reported on stderr before aborting.
void register_rows(std::span<const Row> rows);

// One registration function a natives file.
void register_any_methods();
void register_string_methods();
void register_number_methods();
void register_compound_methods();
void register_conversions();
void register_makers();
void register_engine_makers();  // after the engine: they take its types
void register_control();
void register_serialization();

// The accessors `'name'` and `'name'=` of every data member.
Value member_get(Interp& state, Frame& frame);
Value member_set(Interp& state, Frame& frame);
// The data member an accessor reads or writes on self.
Value& member_of(const MethodInfo& accessor, const Value& self);
// Raises when `value` holds self at any depth: stored in a member of self,
// it would make a cycle that is never freed.
void refuse_cycle(const MethodInfo& setter, const Value& self, const Value& value);
// Stores `value` in the member a setter writes on self. Inline, since the
// values stored are mostly scalars and texts, which hold nothing to look at.
inline void store_member(const MethodInfo& setter, const Value& self, const Value& value) {
  if (value.holds_values()) refuse_cycle(setter, self, value);
  member_of(setter, self) = value;
}

}  // namespace tivok9::natives
