// Dispatch: member calls search the target's type, its parents, then `any`;
// inherited calls start at the parent of the running method's owner; free
// calls try the creator of a type of that name, then the free methods. In
// each type the methods of the name are tried in registration order and the
// first that accepts the arguments and may be called from here runs.
#include <cxxabi.h>

#include <exception>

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
  fail(code::kRuntime, u"Calls nested too deeply: the " + utf16(std::to_string(running)) +
                           u" methods running at once have nearly used up the thread's stack (an endless recursion?)");
}

struct FramePush {
  std::vector<const Frame*>& frames;
  FramePush(std::vector<const Frame*>& f, const Frame* frame) : frames(f) { frames.push_back(frame); }
  ~FramePush() { frames.pop_back(); }
};

}  // namespace

Value Interp::Impl::run(Interp& state, MethodFn entry, Frame& frame) {
  if (frames.size() >= kMaxCallDepth || stack_room::running_out()) refuse_deeper_call(frames.size());
  FramePush push(frames, &frame);
  try {
    return entry(state, frame);
  } catch (const Failure&) {
    throw;
  } catch (const std::exception& e) {
    fail(code::kRuntime, u"Internal error in " + running(frame) + u": " + utf16(e.what()));
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread goes on unwinding
  } catch (...) {
    fail(code::kRuntime, u"Internal error in " + running(frame) + u": it threw a value that is not an exception");
  }
}

Value Interp::Impl::invoke(Interp& state, const MethodInfo& method, const Value& self, Binding& binding) {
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

Interp::Interp() : impl_(new Impl) { registry::ensure_ready(); }
Interp::~Interp() { delete impl_; }

const Frame* Interp::current_frame() const { return impl_->frames.empty() ? nullptr : impl_->frames.back(); }

Value Interp::call_member(const Value& target, Tag name, const Args& args) {
  const TypeInfo* type = registry::type_of(target);
  Binding& binding = impl_->binding_for_this_depth();
  Selection s = select(impl_->lookups, type, name, args, impl_->caller_type(), binding);
  if (!s.method) refuse(type, name, s, args);
  return impl_->invoke(*this, *s.method, target, binding);
}

Value Interp::call_inherited(const Frame& from, Tag name, const Args& args) {
  if (!from.method || !from.method->owner)
    fail(code::kRuntime, u"An inherited call of " + name->name() + u" needs a running method of a type");
  const TypeInfo* start = from.method->owner->parent;
  Binding& binding = impl_->binding_for_this_depth();
  Selection s = select(impl_->lookups, start, name, args, impl_->caller_type(), binding);
  const TypeInfo* shown = start ? start : registry::any_type();
  if (!s.method) refuse(shown, name, s, args);
  return impl_->invoke(*this, *s.method, from.self, binding);
}

Value Interp::call_free(Tag name, const Args& args) {
  Binding& binding = impl_->binding_for_this_depth();
  Selection creator;
  LookupCache::FreeName found = engine::fast_paths_enabled()
                                    ? impl_->lookups.free_name(name)
                                    : LookupCache::FreeName{find_type(name), &free_methods(name)};
  if (const TypeInfo* type = found.type) {
    static const Tag on_create = intern(u"onCreate");
    creator = select(impl_->lookups, type, on_create, args, impl_->caller_type(), binding);
    if (creator.method) {
      Value object = Value::object(std::make_shared<Object>(type));
      impl_->invoke(*this, *creator.method, object, binding);
      return object;
    }
  }
  for (const MethodInfo* m : *found.free)
    if (bind(*m, args, binding)) return impl_->invoke(*this, *m, Value(), binding);
  refuse(nullptr, name, creator, args);
}

}  // namespace tivok9
