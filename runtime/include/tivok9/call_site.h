// A call site: one place in a module's code that makes a member, inherited
// or free call. Dispatch remembers, for each thread, the method the site's
// last call reached, and calls it again while the receiver's type, the
// arguments' shape and the registry stay as they were; any change goes back
// to the full search, so the site still reaches what that search would.
#pragma once

#include <atomic>
#include <cstdint>

#include "tivok9/runtime.h"

namespace tivok9 {

// Owned by the site, a static of its place in the code: only the number by
// which each thread finds what it remembers for the site, given on first use.
class CallSite {
 public:
  constexpr CallSite() = default;
  CallSite(const CallSite&) = delete;
  CallSite& operator=(const CallSite&) = delete;

  uint32_t number() {
    uint32_t known = number_.load(std::memory_order_relaxed);
    return known ? known : take_number();
  }

 private:
  uint32_t take_number();
  std::atomic<uint32_t> number_{0};  // 0 until first used
};

// Interp::call_member, call_inherited and call_free, made from a call site.
Value call_member(Interp& state, CallSite& site, const Value& target, Tag name, const Args& args);
Value call_inherited(Interp& state, CallSite& site, const Frame& from, Tag name, const Args& args);
Value call_free(Interp& state, CallSite& site, Tag name, const Args& args);

}  // namespace tivok9
