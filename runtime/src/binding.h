// Matching a call's arguments to one method's parameters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tivok9/runtime.h"

namespace tivok9 {

struct Binding {
  // Declaration order: the argument bound, which the caller holds for the
  // call, or a void where omitted. The method's own count comes first; any
  // slots after them are left from earlier calls.
  std::vector<const Value*> params;
  std::vector<char> bound;    // by parameter: a keyword argument has bound it
  std::vector<Value> rest;    // extra arguments, in call order
  std::vector<Value> made;    // keyword arguments bound as positional keyword values
};

// True when `method` accepts `args`; `out` then holds what the body sees.
bool bind(const MethodInfo& method, const Args& args, Binding& out);

// Binds a call that `method` is known to accept, argument i to parameter
// slots[i], as bind() would.
void bind_to_slots(const MethodInfo& method, std::span<const uint8_t> slots, const Args& args, Binding& out);

}  // namespace tivok9
