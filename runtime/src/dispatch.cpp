// Dispatch: member calls search the target's type, its parents, then `any`;
// inherited calls start at the parent of the running method's owner; free
// calls try the creator of a type of that name, then the free methods. In
// each type the methods of the name are tried in registration order and the
// first that accepts the arguments and may be called from here runs.
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "call_site_memory.h"
#include "engine/fast_paths.h"
#include "interp.h"
#include "natives.h"
#include "registry.h"
#include "stack_room.h"

namespace tivok9 {
namespace {

struct Selection {
  const MethodInfo* method = nullptr;
  const MethodInfo* hidden = nullptr;  // accepted the arguments, but not visible from here
};

bool is_same_or_subtype(const TypeInfo* type, const TypeInfo* ancestor) {
  for (const TypeInfo* t = type; t; t = t->parent)
    if (t == ancestor) return true;
  return false;
}

bool visible(const MethodInfo& method, const TypeInfo* caller) {
  switch (method.visibility) {
    case kPrivate:
      return caller == method.owner;
    case kProtected:
      return is_same_or_subtype(caller, method.owner);
    default:
      return true;
  }
}

// The methods of the name along the chain from `start`, in search order.
template <class Visit>  // bool visit(const MethodInfo*): true stops the search
void for_each_candidate(LookupCache& cache, const TypeInfo* start, Tag name, Visit&& visit) {
  if (engine::fast_paths_enabled()) {
    for (const MethodInfo* m : cache.chain_methods(start, name))
      if (visit(m)) return;
    return;
  }
  registry::for_each_chain_method(start, name, visit);
}

Selection select(LookupCache& cache, const TypeInfo* start, Tag name, const Args& args,
                 const TypeInfo* caller, Binding& binding) {
  Selection s;
  for_each_candidate(cache, start, name, [&](const MethodInfo* m) {
    if (!bind(*m, args, binding)) return false;
    if (visible(*m, caller)) {
      s.method = m;
      return true;
    }
    if (!s.hidden) s.hidden = m;
    return false;
  });
  return s;
}

std::u16string label_of(const MethodInfo& m) {
  return m.owner ? m.owner->name->name() + u"->" + m.name->name() : m.name->name();
}

// `type` is where the search began, null for a free call.
[[noreturn]] void refuse(const TypeInfo* type, Tag name, const Selection& s, const Args& args) {
  Callee callee = Callee::of(type, name, args);
  if (const MethodInfo* m = s.hidden) {
    std::u16string owner = m->owner->name->name();
    std::u16string why = m->visibility == kPrivate
                             ? u" is private: only methods of " + owner + u" may call it"
                             : u" is protected: only methods of " + owner + u" and its subtypes may call it";
    throw RefusedCall(label_of(*m) + why, std::move(callee), m);
  }
  std::u16string message =
      u"No method " + callee.label() + u" that accepts (" + describe_arg_types(args) + u")";
  throw RefusedCall(std::move(message), std::move(callee), nullptr);
}

std::u16string running(const Frame& frame) {
  return frame.method ? label_of(*frame.method) : u"a module's run function";
}

[[noreturn]] void refuse_deeper_call(size_t running) {
  if (running >= kMaxCallDepth)
    fail(code::kRuntime, u"Calls nested too deeply: more than " + utf16(std::to_string(kMaxCallDepth)) +
                             u" methods running at once (an endless recursion?)");
  fail(code::kRuntime,
       u"Calls nested too deeply: the " + utf16(std::to_string(running)) +
           u" methods running at once have nearly used up the thread's stack (an endless recursion?)");
}

struct FramePush {
  std::vector<const Frame*>& frames;
  FramePush(std::vector<const Frame*>& f, const Frame* frame) : frames(f) { frames.push_back(frame); }
  ~FramePush() { frames.pop_back(); }
};

// With call sites checked, what a site remembered is searched for in full:
// the same method must come first, its arguments bound to the same slots.
template <class Search>
void check_against_search(const CallSiteMemory::Entry& known, const Args& args, const Binding& binding,
                          Search&& search) {
  Binding searched;
  Reached found;
  try {
    found = search(searched);
  } catch (const Failure&) {
  }
  const MethodInfo& method = *known.reached.method;
  auto bound = [&](const Binding& b) { return std::span(b.params.data(), method.params.size()); };
  bool same_slots = !known.binding.direct || std::ranges::equal(bound(binding), bound(searched));
  if (found == known.reached && same_slots) {
    call_sites::count_checked_answer();
    return;
  }
  std::fprintf(stderr, "tivok9: a call site remembered %s where the full search binds %s (%s)\n",
               utf8(label_of(method)).c_str(),
               found.method ? utf8(label_of(*found.method)).c_str() : "nothing",
               utf8(describe_arg_types(args)).c_str());
  std::abort();
}

}  // namespace

Value Interp::Impl::run(Interp& state, MethodFn entry, Frame& frame) {
  if (frames.size() >= kMaxCallDepth || stack_room::running_out()) refuse_deeper_call(frames.size());
  FramePush push(frames, &frame);
  try {
    return entry(state, frame);
  } catch (const Failure&) {
    throw;
  } catch (const std::bad_alloc&) {
    fail(code::kRuntime, u"out of memory in " + running(frame));
  } catch (const std::exception& e) {
    fail(code::kRuntime, u"Internal error in " + running(frame) + u": " + utf16(e.what()));
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread goes on unwinding
  } catch (...) {
    fail(code::kRuntime,
         u"Internal error in " + running(frame) + u": it threw a value that is not an exception");
  }
}

// Flattened, as it runs on every call: what it calls is small, and inlined
// it leaves the call no work but the body's.
[[gnu::flatten]] Value Interp::Impl::invoke(Interp& state, const MethodInfo& method, const Value& self,
                                            Binding& binding) {
  // A data member's accessor reads or writes the member and calls nothing:
  // it needs no frame, only the depth limit that every call keeps.
  if (frames.size() < kMaxCallDepth) {
    if (method.entry == &natives::member_get) return natives::member_of(method, self);
    if (method.entry == &natives::member_set) {
      natives::store_member(method, self, *binding.params[0]);
      return Value();
    }
  }
  Frame frame{&method, self, std::span(binding.params.data(), method.params.size()), Value()};
  if (!binding.rest.empty()) frame.rest = Value::static_array(std::move(binding.rest));
  Value result = run(state, method.entry, frame);
  if (method.returns && !registry::value_satisfies(result, method.returns))
    fail_type_constraint(method.returns->name());
  return result;
}

namespace {

// The method a call reaches: what the site remembers while it holds, else
// the full search, which `search(binding)` makes (raising when nothing
// accepts the call) and the site then remembers. Either way `binding` ends
// bound to the call. Inlined with the three calls into both entry points of
// each, so that the one without a site does none of the memory's work.
template <class Search>
[[gnu::always_inline]] inline Reached reach(Interp::Impl& impl, CallSite* site, const SearchKey& key,
                                            const Args& args, Binding& binding, Search&& search) {
  if (!site || !engine::fast_paths_enabled()) return search(binding);
  uint32_t number = site->number();
  if (const CallSiteMemory::Entry* known = impl.sites.find(number, key, args)) {
    if (known->binding.direct)
      bind_to_slots(*known->reached.method, known->binding.of(args.size()), args, binding);
    else
      bind(*known->reached.method, args, binding);
    if (call_sites::checking()) check_against_search(*known, args, binding, search);
    return known->reached;
  }
  Reached reached = search(binding);
  impl.sites.remember(number, key, args, reached, binding);
  return reached;
}

[[gnu::always_inline]] inline Value member_call(Interp& state, CallSite* site, const Value& target, Tag name,
                                                const Args& args) {
  Interp::Impl& impl = impl_of(state);
  const TypeInfo* type = registry::type_of(target);
  const TypeInfo* caller = impl.caller_type();
  Binding& binding = impl.binding_for_this_depth();
  SearchKey key{registry::generation(), type, name, caller};
  Reached reached = reach(impl, site, key, args, binding, [&](Binding& bound) {
    Selection s = select(impl.lookups, type, name, args, caller, bound);
    if (!s.method) refuse(type, name, s, args);
    return Reached{s.method};
  });
  return impl.invoke(state, *reached.method, target, binding);
}

[[gnu::always_inline]] inline Value inherited_call(Interp& state, CallSite* site, const Frame& from, Tag name,
                                                   const Args& args) {
  if (!from.method || !from.method->owner)
    fail(code::kRuntime, u"An inherited call of " + name->name() + u" needs a running method of a type");
  Interp::Impl& impl = impl_of(state);
  const TypeInfo* start = from.method->owner->parent;
  const TypeInfo* caller = impl.caller_type();
  Binding& binding = impl.binding_for_this_depth();
  SearchKey key{registry::generation(), start, name, caller};
  Reached reached = reach(impl, site, key, args, binding, [&](Binding& bound) {
    Selection s = select(impl.lookups, start, name, args, caller, bound);
    const TypeInfo* shown = start ? start : registry::any_type();
    if (!s.method) refuse(shown, name, s, args);
    return Reached{s.method};
  });
  return impl.invoke(state, *reached.method, from.self, binding);
}

[[gnu::always_inline]] inline Value free_call(Interp& state, CallSite* site, Tag name, const Args& args) {
  Interp::Impl& impl = impl_of(state);
  const TypeInfo* caller = impl.caller_type();
  Binding& binding = impl.binding_for_this_depth();
  SearchKey key{registry::generation(), nullptr, name, caller};
  Reached reached = reach(impl, site, key, args, binding, [&](Binding& bound) {
    Selection creator;
    LookupCache::FreeName found = engine::fast_paths_enabled()
                                      ? impl.lookups.free_name(name)
                                      : LookupCache::FreeName{find_type(name), &free_methods(name)};
    if (const TypeInfo* type = found.type) {
      static const Tag on_create = intern(u"onCreate");
      creator = select(impl.lookups, type, on_create, args, caller, bound);
      if (creator.method) return Reached{creator.method, type};
    }
    for (const MethodInfo* m : *found.free)
      if (bind(*m, args, bound)) return Reached{m};
    refuse(nullptr, name, creator, args);
  });
  if (const TypeInfo* type = reached.creates) {
    Value object = Value::object(std::make_shared<Object>(type));
    impl.invoke(state, *reached.method, object, binding);
    return object;
  }
  return impl.invoke(state, *reached.method, Value(), binding);
}

}  // namespace

Interp::Interp() : impl_(new Impl) { registry::ensure_ready(); }
Interp::~Interp() { delete impl_; }

const Frame* Interp::current_frame() const { return impl_->frames.empty() ? nullptr : impl_->frames.back(); }

Value Interp::call_member(const Value& target, Tag name, const Args& args) {
  return member_call(*this, nullptr, target, name, args);
}
Value Interp::call_inherited(const Frame& from, Tag name, const Args& args) {
  return inherited_call(*this, nullptr, from, name, args);
}
Value Interp::call_free(Tag name, const Args& args) { return free_call(*this, nullptr, name, args); }

Value call_member(Interp& state, CallSite& site, const Value& target, Tag name, const Args& args) {
  return member_call(state, &site, target, name, args);
}
Value call_inherited(Interp& state, CallSite& site, const Frame& from, Tag name, const Args& args) {
  return inherited_call(state, &site, from, name, args);
}
Value call_free(Interp& state, CallSite& site, Tag name, const Args& args) {
  return free_call(state, &site, name, args);
}

}  // namespace tivok9
