// The process-wide registry of types, traits and methods. Writers hold
// write_lock(); readers run lock-free once registration is over.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "binding.h"
#include "tivok9/runtime.h"

namespace tivok9::registry {

// A registered method: what the public MethodInfo shows, and what binding
// reads on every call.
struct Method : MethodInfo {
  Method(MethodInfo&& info, BindingPlan&& binding) : MethodInfo(std::move(info)), plan(std::move(binding)) {}
  BindingPlan plan;
};

// A registered type: what the public TypeInfo shows, and its own methods by
// name for dispatch.
struct Type : TypeInfo {
  std::unordered_map<Tag, std::vector<const MethodInfo*>> by_name;
};

// Every MethodInfo and TypeInfo is made by the registry, as one of those.
inline const BindingPlan& plan_of(const MethodInfo& method) {
  return static_cast<const Method&>(method).plan;
}
// The type's own methods of the name, in registration order; empty when none.
const std::vector<const MethodInfo*>& methods_named(const TypeInfo* type, Tag name);

namespace detail {
extern std::atomic<bool> ready;
void set_up();
}  // namespace detail

// Sets up the built-in types, traits and methods (and the engine's) once;
// a call made while that setup runs on the same thread returns at once.
// Inline, as every look at a value's type asks first.
inline void ensure_ready() {
  if (!detail::ready.load(std::memory_order_acquire)) detail::set_up();
}

std::unique_lock<std::mutex> write_lock();

// Each returns null when the name is already a type or a trait.
TypeInfo* add_type(Tag name);
TraitInfo* add_trait(Tag name);

// The registry's own, writable view of a registered type.
Type* writable(const TypeInfo* type);

// Stores a method under its owner (or as a free method) after the ones
// already there.
const MethodInfo* add_method(MethodInfo method);

void set_builtin(Kind kind, const TypeInfo* type);

inline constexpr size_t kKindCount = static_cast<size_t>(Kind::Object) + 1;

namespace detail {
extern std::atomic<uint64_t> changes;
// Read by every dispatch, so kept apart from the maps: a load each, with no
// guard of a function's static to pass.
extern std::array<const TypeInfo*, kKindCount> builtin_types;
extern const TypeInfo* any;
}  // namespace detail

inline const TypeInfo* any_type() { return detail::any; }

// tivok9::type_of where the registry is known to be set up (an Interp
// exists): dispatch asks it of the target and of every argument.
inline const TypeInfo* type_of_ready(const Value& v) {
  if (const Object* object = v.if_object()) return object->type() ? object->type() : detail::any;
  return detail::builtin_types[static_cast<size_t>(v.kind())];
}

inline const TypeInfo* type_of(const Value& v) {
  ensure_ready();
  return type_of_ready(v);
}

// tivok9::value_satisfies where the registry is known to be set up: dispatch
// asks it of every typed argument and every declared result.
inline bool value_satisfies_ready(const Value& v, Tag constraint) {
  // Most parameters take any value: no need to find the value's type.
  if (detail::any && constraint == detail::any->name) return true;
  const TypeInfo* type = type_of_ready(v);
  // Most values given to a typed parameter are of that very type.
  if (type && type->name == constraint) return true;
  return type_satisfies(type, constraint);
}

inline bool value_satisfies(const Value& v, Tag constraint) {
  ensure_ready();
  return value_satisfies_ready(v, constraint);
}

// Changes with every type, trait and method registered, so that what a
// thread remembers of the registry can tell when it is out of date, and
// whenever dispatch must learn what it remembered afresh. Read on every
// call, so inline.
inline uint64_t generation() { return detail::changes.load(std::memory_order_acquire); }
void changed();

// The type itself, then its parents, then `any`; `any` alone for null.
template <class F>
void for_each_in_chain(const TypeInfo* type, F&& visit) {
  const TypeInfo* root = any_type();
  for (const TypeInfo* t = type; t; t = t->parent) {
    if (t == root) {
      visit(t);
      return;
    }
    if (visit(t)) return;
  }
  if (root) visit(root);
}

// The methods of the name along the chain from `type`, in dispatch's order.
template <class Visit>  // bool visit(const MethodInfo*): true stops the search
void for_each_chain_method(const TypeInfo* type, Tag name, Visit&& visit) {
  for_each_in_chain(type, [&](const TypeInfo* t) {
    for (const MethodInfo* m : methods_named(t, name))
      if (visit(m)) return true;
    return false;
  });
}

}  // namespace tivok9::registry
