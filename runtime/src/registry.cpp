/*
 * Holds the process-wide tables of types, traits and methods and answers lookups in them. Code
 * that adds entries takes write_lock first and then calls add_type, add_trait or add_method, which
 * count each change and store the entry. The lookups by name first make sure that the built-in
 * setup has run, once for the process. Entries are owned through unique_ptr and not removed here,
 * so the pointers handed out stay valid as the tables grow.
 */
#include "registry.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace tivok9 {

namespace builtins {
void setup();  // builtins.cpp
}

namespace registry {
namespace {

// types, traits and methods own their entries; the other containers hold plain pointers into them.
// type_order keeps the order of registration, which an unordered map does not.
struct Registry {
  // The add functions do not lock this themselves, so that a caller can hold it across several
  // additions, such as a type and its member accessors.
  std::mutex write_mutex;
  std::unordered_map<Tag, std::unique_ptr<Type>> types;
  std::vector<const TypeInfo*> type_order;
  std::unordered_map<Tag, std::unique_ptr<TraitInfo>> traits;
  std::vector<std::unique_ptr<Method>> methods;
  std::unordered_map<Tag, std::vector<const MethodInfo*>> free_methods;
};

Registry& the_registry() {
  static auto* r = new Registry;  // never destroyed: methods may run during static destruction
  return *r;
}

}  // namespace

// Called before the tables are touched; a refused name returns earlier and leaves the count as it
// was.
void changed() { detail::changes.fetch_add(1, std::memory_order_release); }

std::atomic<bool> detail::ready{false};

void detail::set_up() {
  static std::once_flag once;
  // Lookups made during the setup come back into set_up on the same thread, and entering call_once
  // again there would deadlock, so they return at once. The flag is per thread: other threads see
  // false and wait in call_once until the setup is complete.
  static thread_local bool setting_up = false;
  if (setting_up) return;
  std::call_once(once, [] {
    setting_up = true;
    builtins::setup();
    setting_up = false;
    // Set last, with release order, so a thread that reads true with acquire order also sees the
    // tables the setup filled.
    ready.store(true, std::memory_order_release);
  });
}

std::unique_lock<std::mutex> write_lock() { return std::unique_lock(the_registry().write_mutex); }

// Types and traits share one set of names, so a name used by either gives null. The caller fills
// in the rest of the entry.
TypeInfo* add_type(Tag name) {
  Registry& r = the_registry();
  if (r.types.contains(name) || r.traits.contains(name)) return nullptr;
  changed();
  auto& slot = r.types[name];
  slot = std::make_unique<Type>();
  slot->name = name;
  r.type_order.push_back(slot.get());
  if (name == intern(u"any")) detail::any = slot.get();
  return slot.get();
}

TraitInfo* add_trait(Tag name) {
  Registry& r = the_registry();
  if (r.types.contains(name) || r.traits.contains(name)) return nullptr;
  changed();
  auto& slot = r.traits[name];
  slot = std::make_unique<TraitInfo>();
  slot->name = name;
  return slot.get();
}

// Gives write access only to the very object the registry owns under that name; a null type or a
// pointer to some other object gives null.
Type* writable(const TypeInfo* type) {
  Registry& r = the_registry();
  auto it = type ? r.types.find(type->name) : r.types.end();
  return it != r.types.end() && it->second.get() == type ? it->second.get() : nullptr;
}

const MethodInfo* add_method(MethodInfo method) {
  Registry& r = the_registry();
  changed();
  // Must be worked out before the next statement, which moves method, and its parameters with it,
  // into the table.
  BindingPlan plan = plan_binding(method.params);
  const Method* stored =
      r.methods.emplace_back(std::make_unique<Method>(std::move(method), std::move(plan))).get();
  // A method of a registered type goes into that type's own lists; one without an owner goes into
  // free_methods.
  if (Type* owner = writable(stored->owner)) {
    owner->methods.push_back(stored);
    owner->by_name[stored->name].push_back(stored);
  } else {
    r.free_methods[stored->name].push_back(stored);
  }
  return stored;
}

const std::vector<const MethodInfo*>& methods_named(const TypeInfo* type, Tag name) {
  static const std::vector<const MethodInfo*> none;
  // The cast holds because add_type creates every registered type as a Type; type must not be
  // null. Only the type's own methods are searched, not its parent's.
  const auto& by_name = static_cast<const Type*>(type)->by_name;
  auto it = by_name.find(name);
  return it == by_name.end() ? none : it->second;
}

void set_builtin(Kind kind, const TypeInfo* type) { detail::builtin_types[static_cast<size_t>(kind)] = type; }

std::atomic<uint64_t> detail::changes{0};
// constinit fixes the starting value at compile time, so code running during static initialization
// cannot find it uninitialized.
constinit std::array<const TypeInfo*, kKindCount> detail::builtin_types{};
constinit const TypeInfo* detail::any = nullptr;

}  // namespace registry

const TypeInfo* find_type(Tag name) {
  registry::ensure_ready();
  auto& types = registry::the_registry().types;
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second.get();
}

const TraitInfo* find_trait(Tag name) {
  registry::ensure_ready();
  auto& traits = registry::the_registry().traits;
  auto it = traits.find(name);
  return it == traits.end() ? nullptr : it->second.get();
}

const std::vector<const MethodInfo*>& free_methods(Tag name) {
  static const std::vector<const MethodInfo*> none;
  registry::ensure_ready();
  auto& free = registry::the_registry().free_methods;
  auto it = free.find(name);
  return it == free.end() ? none : it->second;
}

// Each name appears once, at the place of its first registration, however many methods share it.
std::vector<Tag> free_method_names() {
  registry::ensure_ready();
  std::vector<Tag> names;
  for (const auto& method : registry::the_registry().methods) {
    if (!method->owner && std::ranges::find(names, method->name) == names.end())
      names.push_back(method->name);
  }
  return names;
}

std::vector<const TypeInfo*> all_types() {
  registry::ensure_ready();
  return registry::the_registry().type_order;
}

std::vector<const MethodInfo*> chain_methods(const TypeInfo* type, Tag name) {
  std::vector<const MethodInfo*> found;
  // Returning false lets the walk go on, so every method of that name along the chain is
  // collected.
  registry::for_each_chain_method(type, name, [&](const MethodInfo* m) {
    found.push_back(m);
    return false;
  });
  return found;
}

std::vector<const MethodInfo*> chain_methods(const TypeInfo* type) {
  std::vector<const MethodInfo*> found;
  registry::for_each_in_chain(type, [&](const TypeInfo* t) {
    found.insert(found.end(), t->methods.begin(), t->methods.end());
    return false;
  });
  return found;
}

// A null type or constraint is never satisfied, not even by any. Otherwise any accepts every type,
// and the walk up the parents accepts a match with a type's name or one of its traits, so a
// subtype satisfies whatever its parent does.
bool type_satisfies(const TypeInfo* type, Tag constraint) {
  if (!type || !constraint) return false;
  const TypeInfo* any = registry::any_type();
  if (any && constraint == any->name) return true;
  for (const TypeInfo* t = type; t; t = t->parent) {
    if (t->name == constraint) return true;
    for (Tag trait : t->traits)
      if (trait == constraint) return true;
  }
  return false;
}

const TypeInfo* type_of(const Value& v) { return registry::type_of(v); }

bool value_satisfies(const Value& v, Tag constraint) { return registry::value_satisfies(v, constraint); }

Tag type_tag_of(const Value& v) { return type_of(v)->name; }

}  // namespace tivok9
