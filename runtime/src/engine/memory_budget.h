// Shared by the shortcuts and the rules: the bytes a per-thread memory of
// the engine holds (see memo.h), against its bound. A memory that would pass
// the bound starts afresh: a program that cycles through more than fits gains
// little from keeping any of it. An entry too large for a sixteenth of the
// bound is not kept at all, so that one huge key cannot push out everything
// else.
#pragma once

#include <cstddef>

namespace tivok9::engine {

class MemoryBudget {
 public:
  explicit constexpr MemoryBudget(size_t most_bytes) : most_bytes_(most_bytes) {}

  // Whether an entry of this many bytes may be kept.
  bool admits(size_t bytes) const { return bytes <= most_bytes_ / 16; }

  // Counts an admitted entry about to be kept; true when the memory must
  // first be emptied to stay within the bound.
  bool starts_afresh_for(size_t bytes) {
    bool full = held_bytes_ + bytes > most_bytes_;
    held_bytes_ = (full ? 0 : held_bytes_) + bytes;
    return full;
  }

  // Counts a kept entry given up.
  void release(size_t bytes) { held_bytes_ -= bytes; }

 private:
  size_t most_bytes_;
  size_t held_bytes_ = 0;
};

}  // namespace tivok9::engine
