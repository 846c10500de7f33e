// The per-thread state behind an Interp: the frames of the running methods,
// which decide what private and protected methods are visible and how deep
// the calls nest.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "binding.h"
#include "call_site_memory.h"
#include "lookup_cache.h"
#include "rest_lists.h"
#include "tivok9/runtime.h"

namespace tivok9 {

// Deep enough for any sane script, shallow enough that the C++ stack of the
// nested bodies stays far from its end.
inline constexpr size_t kMaxCallDepth = 1000;

struct Interp::Impl {
  // The frames of the running methods, the innermost at depth - 1.
  std::array<const Frame*, kMaxCallDepth> frames;
  size_t depth = 0;
  // The type whose methods are running now (null at the top level): the
  // innermost frame's owner, kept as frames come and go, since every call
  // asks it.
  const TypeInfo* caller = nullptr;
  // One binding a call depth, reused so that a call allocates nothing for
  // its parameters; each stays in place while deeper calls run.
  std::vector<std::unique_ptr<Binding>> bindings;
  RestLists rest_lists;
  LookupCache lookups;
  CallSiteMemory sites;
  int compare_nesting = 0;  // how deep the comparison of values made of values is

  Binding& binding_for_this_depth() {
    while (bindings.size() <= depth) bindings.push_back(std::make_unique<Binding>());
    return *bindings[depth];
  }

  const Frame* innermost() const { return depth ? frames[depth - 1] : nullptr; }

  // Runs a body with its frame pushed, within the depth limit.
  Value run(Interp& state, MethodFn entry, Frame& frame);

  // Runs a bound method on `self` and checks its declared return type.
  Value invoke(Interp& state, const MethodInfo& method, const Value& self, Binding& binding);
};

inline Interp::Impl& impl_of(Interp& state) { return *state.impl_; }

}  // namespace tivok9
