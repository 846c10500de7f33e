// A pinned clock (2008-03-31 14:05:09.250 in Los Angeles) and small helpers
// for calling the engine's methods the way the module does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <functional>
#include <string>

#include "tivok9/runtime.h"

namespace tivok9::engine_test {

// In UTC this is 21:05:09.250 on the same day; Los Angeles is seven hours behind because daylight
// saving time has begun. Tests add milliseconds to it directly, so it stays a double like the
// values time() returns.
inline constexpr double kNow = 1206997509250.0;
inline constexpr const char16_t* kStamp = u"yyyy-MM-dd HH:mm:ss.SSS";

// Only a Failure is caught; an exception of another type passes through to the test. When the
// action throws nothing, the test is marked failed but goes on, with a placeholder of code 0 for
// the caller to inspect.
inline Failure failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& f) {
    return f;
  }
  ADD_FAILURE() << "expected a failure";
  return Failure(0, u"");
}

// The engine as the module calls it, through an Interp of its own (one a
// thread).
class EngineCalls {
 public:
  static Value en_us() { return Value::locale("en_US"); }
  static Value text(std::u16string_view s) { return Value::string(std::u16string(s)); }

  // A void locale means calling ucal with no argument at all, rather than passing void as one.
  Value make(Value locale = Value()) { return in.call_free(intern(u"ucal"), locale.is_void() ? Args{} : Args{locale}); }
  Value call(const Value& calendar, std::u16string_view name, const Args& args = {}) {
    return in.call_member(calendar, intern(name), args);
  }
  // Constants are looked up by calling the free method of that name, so tests never hard-code a
  // field's number.
  Value field(std::u16string_view constant) { return in.call_free(intern(constant), {}); }

  int64_t get(const Value& c, std::u16string_view constant) { return call(c, u"get", {field(constant)}).as_int(); }
  void set(const Value& c, std::u16string_view constant, Value v) { call(c, u"set", {field(constant), std::move(v)}); }
  void add(const Value& c, std::u16string_view constant, int64_t n) {
    call(c, u"add", {field(constant), Value::integer(n)});
  }
  void roll(const Value& c, std::u16string_view constant, int64_t n) {
    call(c, u"roll", {field(constant), Value::integer(n)});
  }
  void clear(const Value& c, std::u16string_view constant) { call(c, u"clear", {field(constant)}); }
  double time(const Value& c) { return call(c, u"time").as_dec(); }
  std::u16string stamp(const Value& c, std::u16string_view pattern = kStamp, Value locale = en_us()) {
    return call(c, u"format", {text(pattern), std::move(locale)}).as_string();
  }
  int64_t parse(const Value& c, std::u16string_view input, std::u16string_view pattern) {
    return call(c, u"parse", {text(input), text(pattern), en_us()}).as_int();
  }
  std::u16string zone(const Value& c) { return call(c, u"timeZone").as_string(); }

  Interp in;
};

// The Interp member is built before SetUp runs, so the time zone and clock are in place only from
// SetUp on. TearDown releases the clock, while TZ stays set in the process.
class CalendarTest : public ::testing::Test, public EngineCalls {
 public:
  void SetUp() override {
    setenv("TZ", "America/Los_Angeles", 1);
    pin_now(kNow);
  }
  void TearDown() override { pin_now(std::nullopt); }
};

}  // namespace tivok9::engine_test
