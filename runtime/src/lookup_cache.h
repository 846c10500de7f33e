// What an interpreter has looked up in the registry, kept until the
// registry changes: dispatch asks the same few names of the same few types
// over and over.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "registry.h"
#include "tivok9/runtime.h"

namespace tivok9 {

// The methods of a name along a type's chain, in search order, and what a
// free call's name stands for. A few slots, each for the last key it held.
class LookupCache {
 public:
  // A name that is not pinned names no method (registering pins every name)
  // and may go, its address taken by another tag: it is never remembered.
  const std::vector<const MethodInfo*>& chain_methods(const TypeInfo* start, Tag name) {
    refresh();
    ChainSlot& slot = chain_[slot_of(start, name)];
    if (!slot.filled || slot.start != start || slot.name != name) {
      if (!name->pinned()) return none_;
      slot = {true, start, name, tivok9::chain_methods(start, name)};
    }
    return slot.methods;
  }

  struct FreeName {
    const TypeInfo* type;                        // a type creator of that name, or null
    const std::vector<const MethodInfo*>* free;  // the free methods of that name
  };
  FreeName free_name(Tag name) {
    refresh();
    FreeSlot& slot = free_[slot_of(nullptr, name)];
    if (slot.name != name) {
      if (!name->pinned()) return {nullptr, &free_methods(name)};
      slot = {name, {find_type(name), &free_methods(name)}};
    }
    return slot.found;
  }

 private:
  static constexpr size_t kSlots = 512;
  struct ChainSlot {
    bool filled = false;
    const TypeInfo* start = nullptr;
    Tag name = nullptr;
    std::vector<const MethodInfo*> methods;
  };
  struct FreeSlot {
    Tag name = nullptr;
    FreeName found{};
  };

  static size_t slot_of(const TypeInfo* start, Tag name) {
    auto mix = reinterpret_cast<uintptr_t>(start) * 0x9E3779B97F4A7C15u ^ reinterpret_cast<uintptr_t>(name);
    return (mix >> 4) % kSlots;
  }

  void refresh() {
    uint64_t now = registry::generation();
    if (now == generation_) return;
    for (ChainSlot& slot : chain_) slot = {};
    for (FreeSlot& slot : free_) slot = {};
    generation_ = now;
  }

  uint64_t generation_ = ~uint64_t{0};
  std::vector<const MethodInfo*> none_;  // the answer for a name that is not pinned
  std::array<ChainSlot, kSlots> chain_;
  std::array<FreeSlot, kSlots> free_;
};

}  // namespace tivok9
