// A call site: one place that makes a member, inherited or free call.
// Dispatch remembers the plan the site's last call ran by (the method it
// reached and how the arguments bind), and runs by it again while the
// receiver's type, the arguments' shape, the caller and the registry stay as
// they were; any change goes back to the full search, so the site still
// reaches what that search would.
#pragma once

#include <atomic>
#include <cstdint>

#include "tivok9/runtime.h"

namespace tivok9 {

// A site in a module's code, a static of its place there, which any number
// of threads call through: each thread remembers its own plan for the site,
// found by the number the site is given on first use.
class CallSite {
 public:
  constexpr CallSite() = default;
  CallSite(const CallSite&) = delete;
  CallSite& operator=(const CallSite&) = delete;

  uint32_t number() {
    uint32_t known = number_if_given();
    return known ? known : take_number();
  }
  // The number, or 0 before the site's first use.
  uint32_t number_if_given() const { return number_.load(std::memory_order_relaxed); }

 private:
  uint32_t take_number();
  std::atomic<uint32_t> number_{0};  // 0 until first used
};

// A site that keeps what it remembers itself, in one word: one for each call
// node of a parsed program, which one interpreter runs at a time. Numbers
// of CallSites are never given back, so a program that comes and goes (a
// prompt's statements) uses these. Used by another interpreter, or after
// the registry changed, the site only searches afresh.
class LocalCallSite {
 public:
  constexpr LocalCallSite() = default;
  LocalCallSite(const LocalCallSite&) = delete;
  LocalCallSite& operator=(const LocalCallSite&) = delete;

 private:
  friend struct CallSiteAccess;
  std::atomic<uint32_t> plan_{0};  // which of the interpreter's plans, from 1; 0 for none
};

// Interp::call_member, call_inherited and call_free, made from a call site.
Value call_member(Interp& state, CallSite& site, const Value& target, Tag name, const Args& args);
Value call_inherited(Interp& state, CallSite& site, const Frame& from, Tag name, const Args& args);
Value call_free(Interp& state, CallSite& site, Tag name, const Args& args);
Value call_member(Interp& state, LocalCallSite& site, const Value& target, Tag name, const Args& args);
Value call_inherited(Interp& state, LocalCallSite& site, const Frame& from, Tag name, const Args& args);
Value call_free(Interp& state, LocalCallSite& site, Tag name, const Args& args);

// What the free call name() gives, where the engine's constant of that name
// answers it (calendar_constant: no type of that name has a creator to take
// the call): remembered by the site, for its thread, until the registry
// changes. Else the free call through the site.
Value call_free_constant(Interp& state, CallSite& site, Tag name);

}  // namespace tivok9
