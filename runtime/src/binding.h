// Matching a call's arguments to one method's parameters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tivok9/runtime.h"

namespace tivok9 {

// What binding reads on every call of a method, worked out from its
// parameters when it is registered.
struct BindingPlan {
  std::vector<size_t> positional;  // required parameters in declaration order, then optional ones
  size_t required = 0;
  bool keywords = false;            // some parameter is a keyword
  std::vector<bool> unconstrained;  // by parameter: its type is "any", no value to check
};

BindingPlan plan_binding(const std::vector<ParamInfo>& params);

// What a parameter no argument binds points to: a void.
inline const Value kOmitted;

struct Binding {
  // Declaration order: the argument bound, which the caller holds for the
  // call, or a void where omitted. The method's own count comes first; any
  // slots after them are left from earlier calls.
  std::vector<const Value*> params;
  std::vector<char> bound;  // by parameter: a keyword argument has bound it
  std::vector<Value> rest;  // extra arguments, in call order
  std::vector<Value> made;  // keyword arguments bound as positional keyword values
};

// True when `method` (a registered one) accepts `args`; `out` then holds
// what the body sees.
bool bind(const MethodInfo& method, const Args& args, Binding& out);

}  // namespace tivok9
