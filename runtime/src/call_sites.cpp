// Numbering call sites, remembering what their calls reached, and the switch
// that checks each remembered answer against the full search.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "call_site_memory.h"

namespace tivok9 {

namespace {
std::atomic<uint32_t> sites_numbered{0};

bool checking_by_environment() {
  const char* on = std::getenv("TIVOK9_CHECK_CALL_SITES");
  return on && *on && std::strcmp(on, "0") != 0;
}
std::atomic<uint64_t> answers_checked{0};
}  // namespace

uint32_t CallSite::take_number() {
  uint32_t expected = 0;
  uint32_t fresh = sites_numbered.fetch_add(1, std::memory_order_relaxed) + 1;
  // Two threads may reach a new site at once: the first number stored holds.
  return number_.compare_exchange_strong(expected, fresh, std::memory_order_relaxed) ? fresh : expected;
}

ArgShape ArgShape::of(const Args& args) {
  ArgShape shape;
  shape.count = args.size();
  for (size_t i = 0; i < shape.count; ++i) {
    shape.keywords[i] = args[i].keyword;
    shape.types[i] = registry::type_of(args[i].value);
  }
  return shape;
}

BindingSlots BindingSlots::from(const MethodInfo& method, const Args& args, const Binding& bound) {
  BindingSlots found;
  if (!bound.rest.empty() || !bound.made.empty()) return found;
  auto params = std::span(bound.params.data(), method.params.size());
  for (size_t i = 0; i < args.size(); ++i) {
    auto slot = std::ranges::find(params, &args[i].value);
    if (slot == params.end() || slot - params.begin() > UINT8_MAX) return found;
    found.slots[i] = static_cast<uint8_t>(slot - params.begin());
  }
  found.direct = true;
  return found;
}

void CallSiteMemory::remember(uint32_t site, const SearchKey& key, const Args& args, Reached reached,
                              const Binding& bound) {
  if (!ArgShape::fits(args)) return;
  if (entries_.size() < site) entries_.resize(site);
  entries_[site - 1] = {key, ArgShape::of(args), reached, BindingSlots::from(*reached.method, args, bound)};
}

std::atomic<bool> call_sites::detail::checking_on{checking_by_environment()};
void call_sites::set_checking(bool on) { detail::checking_on.store(on, std::memory_order_relaxed); }
uint64_t call_sites::checked_answers() { return answers_checked.load(std::memory_order_relaxed); }
void call_sites::count_checked_answer() { answers_checked.fetch_add(1, std::memory_order_relaxed); }

}  // namespace tivok9
