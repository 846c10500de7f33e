// What an interpreter remembers of its calls: plans, each the answer of one
// full search (the method reached and where each argument binds) with what
// that search depended on (where it started, the name, the caller, the
// arguments' shape and the registry's generation); and, by call site, the
// plan its last call ran by.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "binding.h"
#include "registry.h"
#include "rest_lists.h"
#include "tivok9/call_site.h"

namespace tivok9 {

// Calls of more arguments are rare and never remembered.
inline constexpr size_t kShapeArgs = Args::kInline;
// Methods of more parameters bind through a Binding even when remembered.
inline constexpr size_t kPlanParams = 16;
// What a direct plan binds into: the parameters, and the rest list's slot.
inline constexpr size_t kPlanSlots = kPlanParams + 1;

// What a call's search depended on, besides its arguments. A member call
// on a value of a type and an inherited call from that type's subtype
// search alike, and so share their plans.
struct CallKey {
  uint64_t generation = 0;  // the registry's
  // Where the search starts: a member call's receiver by its type key, an
  // inherited call's start (the running owner's parent, or `any` for a
  // root's) by its address, which is its objects' type key; 0 for a free call.
  uintptr_t start = 0;
  Tag name = nullptr;
  const TypeInfo* caller = nullptr;  // whose methods run, which decides what is visible
  bool operator==(const CallKey&) const = default;
};

// The arguments as binding sees them: how many, and each one's keyword and
// type. Whether a method accepts a call, and which slot each argument fills,
// depends on nothing else.
struct ArgShape {
  uint8_t count = 0;
  std::array<Tag, kShapeArgs> keywords{};
  std::array<Value::TypeKey, kShapeArgs> types{};

  static bool fits(const Args& args) { return args.size() <= kShapeArgs; }
  static ArgShape of(const Args& args);
  // Whether `args` are of this shape; `each(i, value)` sees each argument
  // that matched, in order, before the next is looked at.
  template <class Each>
  [[gnu::always_inline]] bool matches(const Args& args, Each&& each) const {
    if (args.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (args[i].keyword != keywords[i] || args[i].value.type_key() != types[i]) return false;
      each(i, args[i].value);
    }
    return true;
  }
  bool matches(const Args& args) const {
    return matches(args, [](size_t, const Value&) {});
  }
  bool operator==(const ArgShape&) const = default;
};

// What a call reached: a method, and for a free call that a creator answers,
// the type of the object it makes.
struct Reached {
  const MethodInfo* method = nullptr;
  const TypeInfo* creates = nullptr;
  bool operator==(const Reached&) const = default;
};

// One full search's answer and what it held for.
struct CallPlan {
  // The slot of an argument that goes to the rest list: one past the
  // parameters, where binding writes it unread, sparing a test an argument.
  static constexpr uint8_t kRestSlot = kPlanParams;

  CallKey key;
  ArgShape shape;
  Reached reached;
  // Whether each argument fills a parameter of its own or the rest list (no
  // keyword taken as a positional value, few parameters), so that binding is
  // one pointer a parameter: argument i fills parameter slots[i], or is the
  // next item of the rest list where that is kRestSlot (a keyword argument
  // as a keyword value), and the `omitted` parameters take the omitted value.
  bool direct = false;
  // Whether calls run by it without asking more. Never while call sites are
  // checked: each answer is then checked on the way that checks.
  bool runs_directly = false;
  uint8_t params = 0;  // the method's
  uint8_t omitted_count = 0;
  uint8_t rest_count = 0;  // items of the rest list
  std::array<uint8_t, kShapeArgs> slots{};
  std::array<uint8_t, kPlanParams> omitted{};
  uint32_t index = 0;  // its place among the interpreter's plans, from 1: what a LocalCallSite keeps

  static CallPlan of(const CallKey& key, const Args& args, Reached reached, const Binding& bound);

  // Whether the plan is for the call of `name` searched from `start` by a
  // method of `caller`, in the registry as it is now; its arguments are
  // asked apart.
  bool is_for(uintptr_t start, Tag name, const TypeInfo* caller) const {
    return key.start == start && key.name == name && key.caller == caller &&
           key.generation == registry::generation();
  }
  bool holds(uintptr_t start, Tag name, const TypeInfo* caller, const Args& args) const {
    return is_for(start, name, caller) && shape.matches(args);
  }

  // For a direct plan: whether `args` are of its shape, binding them as it
  // checks: `out` (kPlanSlots of them) then holds what the frame's
  // parameters point to.
  [[gnu::always_inline]] bool binds(const Args& args, const Value** out) const {
    for (size_t i = 0; i < omitted_count; ++i) out[omitted[i]] = &kOmitted;
    return shape.matches(args, [&](size_t i, const Value& value) { out[slots[i]] = &value; });
  }

  // For a direct plan, `args` of its shape: sets `items` to the rest list
  // they make, in call order.
  void fill_rest(const Args& args, std::vector<Value>& items) const {
    items.resize(rest_count);
    size_t next = 0;
    for (size_t i = 0; i < shape.count; ++i)
      if (slots[i] == kRestSlot) set_rest_item(items[next++], args[i].keyword, args[i].value);
  }
};

// The word in which a LocalCallSite keeps its plan's place.
struct CallSiteAccess {
  static std::atomic<uint32_t>& word(LocalCallSite& site) { return site.plan_; }
};

class CallSiteMemory {
 public:
  // The plan the site's last call ran by, if any; it may no longer hold.
  const CallPlan* last(const CallSite& site) const {
    uint32_t number = site.number_if_given();
    return number < by_site_.size() ? by_site_[number] : nullptr;
  }
  const CallPlan* last(LocalCallSite& site) const {
    uint32_t index = CallSiteAccess::word(site).load(std::memory_order_relaxed);
    return index != 0 && index <= plans_.size() ? plans_[index - 1].get() : nullptr;
  }

  // The plan made for the same call before, by any site, if it still holds.
  const CallPlan* known(const CallKey& key, const Args& args) const;

  // Remembers what a full search of the call reached and bound, unless the
  // call has too many arguments: null then.
  const CallPlan* learn(const CallKey& key, const Args& args, Reached reached, const Binding& bound);

  void run_by(CallSite& site, const CallPlan& plan);

  // The constant the site's free call of `name` gave, if it was remembered
  // in the registry's generation `now`.
  const Value* constant(const CallSite& site, Tag name, uint64_t now) const {
    uint32_t number = site.number_if_given();
    if (number >= constants_.size()) return nullptr;
    const SiteConstants& site_constants = constants_[number];
    if (site_constants.generation != now) return nullptr;
    for (const RememberedConstant& known : site_constants.known)
      if (known.name == name) return &known.value;
    return nullptr;
  }
  // Remembers the constant for the site, which keeps those of a few names
  // (a loop over fields asks one site for each).
  void remember_constant(CallSite& site, Tag name, uint64_t now, const Value& value);
  void run_by(LocalCallSite& site, const CallPlan& plan) {
    CallSiteAccess::word(site).store(plan.index, std::memory_order_relaxed);
  }

 private:
  struct Hash {
    size_t operator()(const CallKey& key) const;
  };
  // So many plans are a program of so many different calls that remembering
  // them all would cost more than it saves: they are let go and learnt again.
  static constexpr size_t kMostPlans = 1 << 14;

  void forget_all();

  uint64_t generation_ = 0;                       // that of the plans kept
  std::vector<std::unique_ptr<CallPlan>> plans_;  // each stays where it is until all are let go
  // The plans of each key, one an argument shape.
  std::unordered_map<CallKey, std::vector<const CallPlan*>, Hash> by_key_;
  std::vector<const CallPlan*> by_site_{nullptr};  // a CallSite's plan by its number; none for 0
  struct RememberedConstant {
    Tag name = nullptr;
    Value value;
  };
  static constexpr size_t kConstantsPerSite = 8;
  struct SiteConstants {
    uint64_t generation = 0;  // the registry's when they were given
    std::vector<RememberedConstant> known;
  };
  std::vector<SiteConstants> constants_;  // by a CallSite's number
};

namespace call_sites {
namespace detail {
extern std::atomic<bool> checking_on;
}
// Whether every call a site's memory answers is also searched in full, and
// the process stopped when the two differ (TIVOK9_CHECK_CALL_SITES=1, or a
// test's switch). Asked on every answer, so inline.
inline bool checking() { return detail::checking_on.load(std::memory_order_relaxed); }
void set_checking(bool on);
// How many answers were checked that way since the process started.
uint64_t checked_answers();
void count_checked_answer();
}  // namespace call_sites

}  // namespace tivok9
