// The choosing: the switch, read from the environment once (see fast_paths.h).
#include "engine/fast_paths.h"

#include <cstdlib>
#include <cstring>

namespace tivok9::engine {

namespace {

bool enabled_by_environment() {
  const char* off = std::getenv("TIVOK9_NO_FAST_PATHS");
  return off == nullptr || *off == '\0' || std::strcmp(off, "0") == 0;
}

}  // namespace

// Zero (off) until the library's initializers run: anything before them
// takes the plain path.
std::atomic<bool> detail::fast_paths_on{enabled_by_environment()};

void set_fast_paths_enabled(bool on) { detail::fast_paths_on.store(on, std::memory_order_relaxed); }

}  // namespace tivok9::engine
