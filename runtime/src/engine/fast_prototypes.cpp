#include "engine/fast_prototypes.h"

#include <atomic>
#include <unordered_map>

namespace tivok9::engine {

namespace {

// Enough for the locales a program uses; one that cycles through more
// starts afresh.
constexpr size_t kMostPrototypes = 32;

std::atomic<uint64_t> zone_generation{0};

struct Prototype {
  uint64_t generation;
  CalendarPtr calendar;
};

}  // namespace

const UCalendar* prototype_for(const std::string& locale_id, const std::function<CalendarPtr()>& open) {
  thread_local std::unordered_map<std::string, Prototype> prototypes;
  uint64_t generation = zone_generation.load(std::memory_order_acquire);
  auto found = prototypes.find(locale_id);
  if (found == prototypes.end() || found->second.generation != generation) {
    if (found == prototypes.end() && prototypes.size() >= kMostPrototypes) prototypes.clear();
    found = prototypes.insert_or_assign(locale_id, Prototype{generation, open()}).first;
  }
  return found->second.calendar.get();
}

void default_zone_changed() { zone_generation.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace tivok9::engine
