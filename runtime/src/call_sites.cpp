// Numbering call sites, remembering what their calls reached, and the switch
// that checks each remembered answer against the full search.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "call_site_memory.h"

namespace tivok9 {

namespace {
// How many numbers were handed out, over all threads; the first is 1, since 0 marks a site without
// one.
std::atomic<uint32_t> sites_numbered{0};

// Unset, empty and exactly "0" mean off; any other text, even "false", means on.
bool checking_by_environment() {
  const char* on = std::getenv("TIVOK9_CHECK_CALL_SITES");
  return on && *on && std::strcmp(on, "0") != 0;
}
std::atomic<uint64_t> answers_checked{0};
}  // namespace

// A failed exchange leaves the winner's number in `expected`. If two threads draw 7 and 8 and 8 is
// stored first, both return 8 and 7 is never used, so numbers may have gaps.
uint32_t CallSite::take_number() {
  uint32_t expected = 0;
  uint32_t fresh = sites_numbered.fetch_add(1, std::memory_order_relaxed) + 1;
  // Two threads may reach a new site at once: the first number stored holds.
  return number_.compare_exchange_strong(expected, fresh, std::memory_order_relaxed) ? fresh : expected;
}

// The caller must ask fits() first: more arguments would run past the arrays. Unused entries stay
// null, so that equal shapes compare equal.
ArgShape ArgShape::of(const Args& args) {
  ArgShape shape;
  shape.count = static_cast<uint8_t>(args.size());
  for (size_t i = 0; i < shape.count; ++i) {
    shape.keywords[i] = args[i].keyword;
    shape.types[i] = args[i].value.type_key();
  }
  return shape;
}

// Reads the slots back from addresses: a parameter bound to an argument points at that argument's
// value in `args`, so `bound` must come from binding these same `args`. With two parameters and a
// rest list, three positional arguments give slots 0, 1 and kRestSlot and a rest_count of 1; one
// argument gives slot 0 and parameter 1 omitted.
CallPlan CallPlan::of(const CallKey& key, const Args& args, Reached reached, const Binding& bound) {
  const MethodInfo& method = *reached.method;
  CallPlan plan{key, ArgShape::of(args), reached};
  // The slot arrays have no room for more, so such a plan keeps the method reached but is not
  // direct.
  if (method.params.size() > kPlanParams) return plan;
  plan.params = static_cast<uint8_t>(method.params.size());
  plan.slots.fill(CallPlan::kRestSlot);
  size_t placed = 0;  // arguments that fill a parameter
  for (uint8_t i = 0; i < plan.params; ++i) {
    const Value* param = bound.params[i];
    auto argument = std::ranges::find(args, param, [](const Arg& arg) { return &arg.value; });
    if (argument != args.end()) {
      plan.slots[static_cast<size_t>(argument - args.begin())] = i;
      ++placed;
    } else if (param == &kOmitted) {
      plan.omitted[plan.omitted_count++] = i;
    } else {
      return plan;  // a keyword argument bound as a positional value
    }
  }
  // What no parameter took went to the rest list, in call order.
  plan.rest_count = static_cast<uint8_t>(args.size() - placed);
  // fill_rest rebuilds the list from the arguments alone, so the plan is direct only if their
  // count agrees with what binding collected.
  plan.direct = plan.rest_count == bound.rest.size();
  plan.runs_directly = plan.direct && !call_sites::checking();
  return plan;
}

// Multiplying after each part makes their order count, and the last shift brings high bits down
// into the low ones.
size_t CallSiteMemory::Hash::operator()(const CallKey& key) const {
  auto word = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  size_t mixed = static_cast<size_t>(key.generation) * 0x9E3779B97F4A7C15u;
  for (uintptr_t part : {key.start, word(key.name), word(key.caller)})
    mixed = (mixed ^ part) * 0x9E3779B97F4A7C15u;
  return mixed ^ (mixed >> 29);
}

// After the registry changes this misses at once; the outdated plans stay until the next learn
// lets them go.
const CallPlan* CallSiteMemory::known(const CallKey& key, const Args& args) const {
  if (key.generation != generation_ || !ArgShape::fits(args)) return nullptr;
  auto plans = by_key_.find(key);
  if (plans == by_key_.end()) return nullptr;
  for (const CallPlan* plan : plans->second)
    if (plan->shape.matches(args)) return plan;
  return nullptr;
}

// Does not look for an equal plan first: a second one for the same key and shape would be kept but
// never found, as known returns the earlier.
const CallPlan* CallSiteMemory::learn(const CallKey& key, const Args& args, Reached reached,
                                      const Binding& bound) {
  if (!ArgShape::fits(args)) return nullptr;
  // Letting go frees every plan, so a pointer from an earlier learn or known must not be used
  // after this call.
  if (key.generation != generation_ || plans_.size() >= kMostPlans) {
    forget_all();
    generation_ = key.generation;
  }
  plans_.push_back(std::make_unique<CallPlan>(CallPlan::of(key, args, reached, bound)));
  CallPlan& plan = *plans_.back();
  // Taken after the push, so the first plan gets 1 and 0 still means none. Indexes are reused once
  // plans are let go, so a LocalCallSite's plan must be checked against the call before it is run.
  plan.index = static_cast<uint32_t>(plans_.size());
  by_key_[key].push_back(&plan);
  return &plan;
}

// Gives the site a number if it has none; entries added for the numbers between stay null.
void CallSiteMemory::run_by(CallSite& site, const CallPlan& plan) {
  uint32_t number = site.number();
  if (by_site_.size() <= number) by_site_.resize(number + 1);
  by_site_[number] = &plan;
}

void CallSiteMemory::remember_constant(CallSite& site, Tag name, uint64_t now, const Value& value) {
  uint32_t number = site.number();
  if (constants_.size() <= number) constants_.resize(number + 1);
  SiteConstants& site_constants = constants_[number];
  if (site_constants.generation != now) {
    site_constants.generation = now;
    site_constants.known.clear();
  }
  // Once full, further names are not remembered and none is replaced until the generation changes.
  if (site_constants.known.size() < kConstantsPerSite) site_constants.known.push_back({name, value});
}

// The sites and the key index point into plans_, so they are cleared along with it.
void CallSiteMemory::forget_all() {
  std::ranges::fill(by_site_, nullptr);
  by_key_.clear();
  plans_.clear();
}

std::atomic<bool> call_sites::detail::checking_on{checking_by_environment()};
// Plans learnt while checking are never run directly, so that every answer
// passes the check: those learnt before are let go.
void call_sites::set_checking(bool on) {
  // Stored before the registry is marked changed, so that plans learnt afterwards see the new
  // setting.
  detail::checking_on.store(on, std::memory_order_relaxed);
  registry::changed();
}
uint64_t call_sites::checked_answers() { return answers_checked.load(std::memory_order_relaxed); }
void call_sites::count_checked_answer() { answers_checked.fetch_add(1, std::memory_order_relaxed); }

}  // namespace tivok9
