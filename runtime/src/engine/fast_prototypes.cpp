// Shortcut: this thread's prototype calendars (see fast_prototypes.h).
#include "engine/fast_prototypes.h"

#include <atomic>
#include <functional>

#include "engine/memo.h"

namespace tivok9::engine {

namespace {

// Enough for the locales a program uses; one that cycles through more
// starts afresh. A prototype is counted as a calendar and its locale's name.
constexpr size_t kPrototypeBytes = 1024;
constexpr size_t kMostPrototypeBytes = 32 * kPrototypeBytes;

std::atomic<uint64_t> zone_generation{0};

struct Kept {
  uint64_t generation;
  Prototype prototype;
};

}  // namespace

const Prototype& prototype_for(const std::string& locale_id, const std::function<Prototype()>& open) {
  // A program uses one locale or a few: the last two are compared before any hash.
  thread_local BoundedMemo<std::string, Kept, std::hash<std::string>, std::equal_to<>, 2> prototypes(
      kMostPrototypeBytes);
  uint64_t generation = zone_generation.load(std::memory_order_acquire);
  const Kept* found = prototypes.find(locale_id);
  if (found == nullptr || found->generation != generation)
    found = &prototypes.keep(locale_id, Kept{generation, open()}, kPrototypeBytes);
  return found->prototype;
}

void default_zone_changed() { zone_generation.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace tivok9::engine
