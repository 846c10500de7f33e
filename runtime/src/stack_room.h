// How much of the running thread's stack is left. Each method a script calls
// takes some of it, ICU's work inside a method more, and threads get stacks
// of any size (ulimit -s, pthread attributes), so a limit on the number of
// running methods alone cannot keep a deep recursion from the stack's end.
#pragma once

namespace tivok9::stack_room {

namespace detail {
// The lowest address at which a method may still start on this thread; null
// until measured. Constant-initialised and in the runtime's static TLS block
// (the runtime is linked, never dlopened), so reading it is one load.
extern constinit thread_local const char* floor [[gnu::tls_model("initial-exec")]];
const char* measure_floor();
}  // namespace detail

// True when the caller's frame lies within the reserve kept at the end of
// this thread's stack: enough for a method's own work and for a failure to
// be raised and unwound.
inline bool running_out() {
  const char* floor = detail::floor ? detail::floor : detail::measure_floor();
  return static_cast<const char*>(__builtin_frame_address(0)) < floor;
}

}  // namespace tivok9::stack_room
