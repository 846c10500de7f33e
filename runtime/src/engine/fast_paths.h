// The choosing: one switch for every shortcut and memory of the engine. Each
// is built to give exactly what plain ICU gives; turning them off
// (TIVOK9_NO_FAST_PATHS=1 in the environment) leaves the rules alone, to
// compare against or to rule the shortcuts out. It is read only where an
// operation chooses between its rules and its shortcut (and by dispatch's
// lookup cache).
#pragma once

#include <atomic>

namespace tivok9::engine {

namespace detail {
extern std::atomic<bool> fast_paths_on;
}

// Read on every call, so inline.
inline bool fast_paths_enabled() { return detail::fast_paths_on.load(std::memory_order_relaxed); }

// Differential tests and benchmarks run both ways in one process.
void set_fast_paths_enabled(bool on);

}  // namespace tivok9::engine
