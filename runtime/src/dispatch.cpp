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

constexpr CallSite* kNoSite = nullptr;

// Pushes a frame for the life of the call, the caller following it: the
// owner of the frame's method (none for a module's run function).
class FramePush {
 public:
  FramePush(Interp::Impl& impl, const Frame& frame, const TypeInfo* owner)
      : impl_(impl), caller_(impl.caller) {
    impl.frames[impl.depth++] = &frame;
    impl.caller = owner;
  }
  FramePush(const FramePush&) = delete;
  FramePush& operator=(const FramePush&) = delete;
  ~FramePush() {
    --impl_.depth;
    impl_.caller = caller_;
  }

 private:
  Interp::Impl& impl_;
  const TypeInfo* caller_;
};

// Runs a body with its frame pushed, within the depth limit. Inlined into
// every way of calling: the guards are two compares, the failures' words
// are built only when a body fails.
[[gnu::always_inline]] inline Value run_body(Interp::Impl& impl, Interp& state, MethodFn entry, Frame& frame,
                                             const TypeInfo* owner) {
  if (impl.depth >= kMaxCallDepth || stack_room::running_out()) refuse_deeper_call(impl.depth);
  FramePush push(impl, frame, owner);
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

// The frame of one call, on the stack. Bodies rarely touch the rest list,
// and a void one needs no destructor: the frame is let go without one then,
// which spares every call a call of Value's.
class StackFrame {
 public:
  StackFrame(const MethodInfo& method, const Value& self, std::span<const Value* const> params) {
    ::new (&frame_) Frame{&method, self, params, Value()};
  }
  StackFrame(const StackFrame&) = delete;
  StackFrame& operator=(const StackFrame&) = delete;
  [[gnu::always_inline]] ~StackFrame() {
    if (!frame_.rest.is_void()) std::destroy_at(&frame_);
  }
  Frame& frame() { return frame_; }

 private:
  union {
    Frame frame_;
  };
};

// Lends a call the rest list of its depth for as long as it runs.
class RestLease {
 public:
  template <class Fill>
  RestLease(Interp::Impl& impl, Fill&& fill) : lists_(impl.rest_lists), depth_(impl.depth) {
    lists_.take(depth_, fill);
  }
  RestLease(const RestLease&) = delete;
  RestLease& operator=(const RestLease&) = delete;
  ~RestLease() { lists_.give_back(depth_); }
  // Read before the body runs: deeper calls may move the lists.
  const Value& list() const { return lists_.at(depth_); }

 private:
  RestLists& lists_;
  size_t depth_;
};

// Runs a method's body, given the rest list unless it is null, and checks
// the declared return type. One return, of one named value, so that the
// result is made where the caller wants it.
[[gnu::always_inline]] inline Value run_checked(Interp::Impl& impl, Interp& state, const MethodInfo& method,
                                                const Value& self, std::span<const Value* const> params,
                                                const Value* rest = nullptr) {
  StackFrame frame(method, self, params);
  if (rest) frame.frame().rest = *rest;
  Value result = run_body(impl, state, method.entry, frame.frame(), method.owner);
  if (method.returns && !registry::value_satisfies_ready(result, method.returns))
    fail_type_constraint(method.returns->name());
  return result;
}

// Parameters bound by a direct plan: pointers into the arguments, on the stack.
using PlanParams = std::array<const Value*, kPlanSlots>;

// Runs a call a direct plan bound: nothing is looked up or allocated, and
// only a rest list's items are counted. The plan may be let go while the
// body runs (a deeper call can make the memory forget every plan), so
// nothing of it is read after.
// Out of line, so that the calls without a rest list stay as small as they were.
[[gnu::noinline]] Value run_plan_with_rest(Interp::Impl& impl, Interp& state, const CallPlan& plan,
                                           const Value& self, const PlanParams& params, const Args& args) {
  RestLease rest(impl, [&](std::vector<Value>& items) { plan.fill_rest(args, items); });
  return run_checked(impl, state, *plan.reached.method, self, std::span(params.data(), plan.params),
                     &rest.list());
}

[[gnu::always_inline]] inline Value run_plan(Interp::Impl& impl, Interp& state, const CallPlan& plan,
                                             const Value& self, const PlanParams& params, const Args& args) {
  if (plan.rest_count) return run_plan_with_rest(impl, state, plan, self, params, args);
  return run_checked(impl, state, *plan.reached.method, self, std::span(params.data(), plan.params));
}

// Whether two rest items are the same: one value, or keywords of one name
// and one value.
bool same_rest_item(const Value& a, const Value& b) {
  if (!a.is(Kind::Keyword) || !b.is(Kind::Keyword)) return a.is_same(b);
  return a.as_keyword().name == b.as_keyword().name && a.as_keyword().value.is_same(b.as_keyword().value);
}

// With call sites checked, a remembered plan is searched for in full: the
// same method must come first, its arguments bound to the same slots.
template <class Search>
[[gnu::noinline]] void check_against_search(const CallPlan& known, const Args& args, Search&& search) {
  Binding searched;
  Reached found;
  try {
    found = search(searched);
  } catch (const Failure&) {
  }
  const MethodInfo& method = *known.reached.method;
  bool same_slots = true;
  if (known.direct && found == known.reached) {
    PlanParams planned;
    known.binds(args, planned.data());
    std::vector<Value> planned_rest;
    known.fill_rest(args, planned_rest);
    same_slots = std::ranges::equal(std::span(planned.data(), known.params),
                                    std::span(searched.params.data(), known.params)) &&
                 std::ranges::equal(planned_rest, searched.rest, same_rest_item);
  }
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

// The plan the site's last call ran by, while it is direct and holds for
// this call, with `params` bound by it; null sends the call to call_afresh.
template <class Site>
[[gnu::always_inline]] inline const CallPlan* direct_plan(Interp::Impl& impl, Site* site, uintptr_t start,
                                                          Tag name, const Args& args, PlanParams& params) {
  if (!site || !engine::fast_paths_enabled()) return nullptr;
  const CallPlan* plan = impl.sites.last(*site);
  bool holds = plan && plan->runs_directly && plan->is_for(start, name, impl.caller) &&
               plan->binds(args, params.data());
  return holds ? plan : nullptr;
}

// A call that no direct plan answers. With a site, what the memory knows of
// the call answers it, else the full search, which `search(binding)` makes
// (raising when nothing accepts the call) and the memory then learns; the
// site runs by that plan from then on. `finish(reached, binding)` runs what
// was reached, bound in `binding`.
template <class Site, class Search, class Finish>
[[gnu::noinline]] Value call_afresh(Interp::Impl& impl, Site* site, uintptr_t start, Tag name,
                                    const Args& args, Search&& search, Finish&& finish) {
  Binding& binding = impl.binding_for_this_depth();
  if (!site || !engine::fast_paths_enabled()) return finish(search(binding), binding);
  CallKey key{registry::generation(), start, name, impl.caller};
  const CallPlan* known = impl.sites.last(*site);
  if (!known || !known->holds(start, name, key.caller, args)) known = impl.sites.known(key, args);
  if (known) {
    Reached reached = known->reached;
    bind(*reached.method, args, binding);
    if (call_sites::checking()) check_against_search(*known, args, search);
    impl.sites.run_by(*site, *known);
    return finish(reached, binding);
  }
  Reached reached = search(binding);
  if (const CallPlan* learnt = impl.sites.learn(key, args, reached, binding))
    impl.sites.run_by(*site, *learnt);
  return finish(reached, binding);
}

// Each call first asks for a direct plan, and else goes to call_afresh:
// inlined with the three calls into the entry points of each kind of site,
// so that the one without a site does none of the memory's work.
template <class Site>
[[gnu::always_inline]] inline Value member_call(Interp& state, Site* site, const Value& target, Tag name,
                                                const Args& args) {
  Interp::Impl& impl = impl_of(state);
  PlanParams params;
  if (const CallPlan* plan = direct_plan(impl, site, target.type_key(), name, args, params))
    return run_plan(impl, state, *plan, target, params, args);
  const TypeInfo* type = registry::type_of_ready(target);
  auto search = [&](Binding& bound) {
    Selection s = select(impl.lookups, type, name, args, impl.caller, bound);
    if (!s.method) refuse(type, name, s, args);
    return Reached{s.method};
  };
  return call_afresh(impl, site, target.type_key(), name, args, search, [&](Reached reached, Binding& bound) {
    return impl.invoke(state, *reached.method, target, bound);
  });
}

template <class Site>
[[gnu::always_inline]] inline Value inherited_call(Interp& state, Site* site, const Frame& from, Tag name,
                                                   const Args& args) {
  if (!from.method || !from.method->owner)
    fail(code::kRuntime, u"An inherited call of " + name->name() + u" needs a running method of a type");
  Interp::Impl& impl = impl_of(state);
  // From a root type the search is of `any` alone, as a member call's on a
  // value of type `any`: so it is named, in the key and in a refusal.
  const TypeInfo* start = from.method->owner->parent;
  const TypeInfo* shown = start ? start : registry::any_type();
  PlanParams params;
  auto key = reinterpret_cast<uintptr_t>(shown);
  if (const CallPlan* plan = direct_plan(impl, site, key, name, args, params))
    return run_plan(impl, state, *plan, from.self, params, args);
  auto search = [&](Binding& bound) {
    Selection s = select(impl.lookups, start, name, args, impl.caller, bound);
    if (!s.method) refuse(shown, name, s, args);
    return Reached{s.method};
  };
  return call_afresh(impl, site, key, name, args, search, [&](Reached reached, Binding& bound) {
    return impl.invoke(state, *reached.method, from.self, bound);
  });
}

// A type creator makes the object, runs the onCreate reached on it and
// gives the object; a free method gives what it returns.
template <class Site>
[[gnu::always_inline]] inline Value free_call(Interp& state, Site* site, Tag name, const Args& args) {
  Interp::Impl& impl = impl_of(state);
  PlanParams params;
  if (const CallPlan* plan = direct_plan(impl, site, 0, name, args, params)) {
    const TypeInfo* creates = plan->reached.creates;
    if (!creates) return run_plan(impl, state, *plan, Value(), params, args);
    Value object = Value::object(std::make_shared<Object>(creates));
    run_plan(impl, state, *plan, object, params, args);
    return object;
  }
  auto search = [&](Binding& bound) {
    Selection creator;
    LookupCache::FreeName found = engine::fast_paths_enabled()
                                      ? impl.lookups.free_name(name)
                                      : LookupCache::FreeName{find_type(name), &free_methods(name)};
    if (const TypeInfo* type = found.type) {
      static const Tag on_create = intern(u"onCreate");
      creator = select(impl.lookups, type, on_create, args, impl.caller, bound);
      if (creator.method) return Reached{creator.method, type};
    }
    for (const MethodInfo* m : *found.free)
      if (bind(*m, args, bound)) return Reached{m};
    refuse(nullptr, name, creator, args);
  };
  return call_afresh(impl, site, 0, name, args, search, [&](Reached reached, Binding& bound) {
    if (!reached.creates) return impl.invoke(state, *reached.method, Value(), bound);
    Value object = Value::object(std::make_shared<Object>(reached.creates));
    impl.invoke(state, *reached.method, object, bound);
    return object;
  });
}

}  // namespace

Value Interp::Impl::run(Interp& state, MethodFn entry, Frame& frame) {
  return run_body(*this, state, entry, frame, frame.method ? frame.method->owner : nullptr);
}

Value Interp::Impl::invoke(Interp& state, const MethodInfo& method, const Value& self, Binding& binding) {
  std::span bound(binding.params.data(), method.params.size());
  if (binding.rest.empty()) return run_checked(*this, state, method, self, bound);
  RestLease rest(*this, [&](std::vector<Value>& items) { items.swap(binding.rest); });
  return run_checked(*this, state, method, self, bound, &rest.list());
}

Interp::Interp() : impl_(new Impl) { registry::ensure_ready(); }
Interp::~Interp() { delete impl_; }

const Frame* Interp::current_frame() const { return impl_->innermost(); }

Value Interp::call_member(const Value& target, Tag name, const Args& args) {
  return member_call(*this, kNoSite, target, name, args);
}
Value Interp::call_inherited(const Frame& from, Tag name, const Args& args) {
  return inherited_call(*this, kNoSite, from, name, args);
}
Value Interp::call_free(Tag name, const Args& args) { return free_call(*this, kNoSite, name, args); }

Value call_member(Interp& state, CallSite& site, const Value& target, Tag name, const Args& args) {
  return member_call(state, &site, target, name, args);
}
Value call_inherited(Interp& state, CallSite& site, const Frame& from, Tag name, const Args& args) {
  return inherited_call(state, &site, from, name, args);
}
Value call_free(Interp& state, CallSite& site, Tag name, const Args& args) {
  return free_call(state, &site, name, args);
}
namespace {

// The engine's constant that answers the free call name(), void when none does.
Value answering_constant(Tag name) { return find_type(name) ? Value() : calendar_constant(name); }

[[gnu::noinline]] void check_constant(Tag name, const Value& known) {
  if (answering_constant(name).is_same(known)) {
    call_sites::count_checked_answer();
    return;
  }
  std::fprintf(stderr, "tivok9: a call site remembered a constant that %s no longer gives\n",
               utf8(name->name()).c_str());
  std::abort();
}

}  // namespace

Value call_free_constant(Interp& state, CallSite& site, Tag name) {
  Interp::Impl& impl = impl_of(state);
  uint64_t now = registry::generation();
  bool remembering = engine::fast_paths_enabled();
  if (remembering) {
    if (const Value* known = impl.sites.constant(site, name, now)) {
      if (call_sites::checking()) check_constant(name, *known);
      return *known;
    }
  }
  Value constant = answering_constant(name);
  if (constant.is_void()) return free_call(state, &site, name, {});
  if (remembering) impl.sites.remember_constant(site, name, now, constant);
  return constant;
}

Value call_member(Interp& state, LocalCallSite& site, const Value& target, Tag name, const Args& args) {
  return member_call(state, &site, target, name, args);
}
Value call_inherited(Interp& state, LocalCallSite& site, const Frame& from, Tag name, const Args& args) {
  return inherited_call(state, &site, from, name, args);
}
Value call_free(Interp& state, LocalCallSite& site, Tag name, const Args& args) {
  return free_call(state, &site, name, args);
}

}  // namespace tivok9
