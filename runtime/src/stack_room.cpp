#include "stack_room.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>

namespace tivok9::stack_room {
namespace {

// An eighth of the stack, within bounds: ICU's formatting and parsing take
// tens of kilobytes below one method, and a thread of 64 KB keeps half.
size_t reserve_for(size_t stack_size) {
  constexpr size_t kLeast = 32 * 1024, kMost = 256 * 1024;
  return std::clamp(stack_size / 8, kLeast, kMost);
}

}  // namespace

constinit thread_local const char* detail::floor [[gnu::tls_model("initial-exec")]] = nullptr;

const char* detail::measure_floor() {
  // Where the bounds cannot be read, only the limit on running methods guards.
  const char* measured = reinterpret_cast<const char*>(1);
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
    void* lowest = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attributes, &lowest, &size) == 0 && lowest && size > 0)
      measured = static_cast<const char*>(lowest) + reserve_for(size);
    pthread_attr_destroy(&attributes);
  }
  floor = measured;
  return measured;
}

}  // namespace tivok9::stack_room
