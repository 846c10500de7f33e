#include "engine/fast_paths.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace tivok9::engine {

namespace {

bool enabled_by_environment() {
  const char* off = std::getenv("TIVOK9_NO_FAST_PATHS");
  return off == nullptr || *off == '\0' || std::strcmp(off, "0") == 0;
}

std::atomic<bool>& switch_state() {
  static std::atomic<bool> on{enabled_by_environment()};
  return on;
}

}  // namespace

bool fast_paths_enabled() { return switch_state().load(std::memory_order_relaxed); }

void set_fast_paths_enabled(bool on) { switch_state().store(on, std::memory_order_relaxed); }

}  // namespace tivok9::engine
