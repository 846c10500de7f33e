// Shared by the shortcuts and the rules: one thread's memory of what keys
// give (formatters, compiled patterns, prototypes, zones, ...), bounded by
// the bytes it holds as MemoryBudget counts them. Each thread keeps its own
// (a memo is declared thread_local): ICU's objects are not safe to share
// between threads, and a thread's own memory needs no lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/memory_budget.h"

namespace tivok9::engine {

// Hash and Equal may be transparent, so that a key is found by a view of it
// and copied only when kept. The last kRecent entries found or kept are
// compared before the key is hashed: a script asks for a few keys again and
// again, and comparing them costs less than hashing.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<>,
          size_t kRecent = 0>
class BoundedMemo {
 public:
  // For a memory whose entries must last as long as the thread, and whose
  // keys are few by nature.
  static constexpr size_t kUnbounded = SIZE_MAX;

  explicit BoundedMemo(size_t most_bytes) : budget_(most_bytes) {}
  BoundedMemo(const BoundedMemo&) = delete;
  BoundedMemo& operator=(const BoundedMemo&) = delete;

  // Whether an entry holding this many bytes may be kept.
  bool admits(size_t bytes) const { return budget_.admits(bytes); }

  // The value kept for the key, or null.
  template <class Probe>
  Value* find(const Probe& key) {
    for (Entry* entry : recent_)
      if (entry != nullptr && Equal()(entry->first, key)) return &entry->second.value;
    auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    note_recent(*found);
    return &found->second.value;
  }

  // Keeps the value for the key, in place of any kept before; `bytes` is
  // what the entry holds, which admits() let through. The memory starts
  // afresh first where it would pass its bound.
  Value& keep(Key key, Value value, size_t bytes) {
    auto found = entries_.find(key);
    if (found != entries_.end()) budget_.release(found->second.bytes);
    if (budget_.starts_afresh_for(bytes)) {
      entries_.clear();
      recent_.fill(nullptr);
      found = entries_.end();
    }
    if (found != entries_.end())
      found->second = Held{std::move(value), bytes};
    else
      found = entries_.emplace(std::move(key), Held{std::move(value), bytes}).first;
    note_recent(*found);
    return found->second.value;
  }

 private:
  struct Held {
    Value value;
    size_t bytes;
  };
  using Entry = std::pair<const Key, Held>;

  void note_recent(Entry& entry) {
    if constexpr (kRecent > 0) recent_[next_recent_++ % kRecent] = &entry;
  }

  std::unordered_map<Key, Held, Hash, Equal> entries_;
  MemoryBudget budget_;
  std::array<Entry*, kRecent> recent_{};
  size_t next_recent_ = 0;
};

}  // namespace tivok9::engine
