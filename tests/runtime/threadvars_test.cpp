// Thread variables, one set per OS thread, and the current moment.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// The main thread sets its value before the other one starts, so a void read over there shows that
// values are not shared, rather than not yet set.
TEST(ThreadVariables, EachThreadHasItsOwn) {
  Tag name = intern(u"__t_format__");
  threadvar_set(name, Value::string(u"main"));
  Value seen_there, set_there;
  std::thread other([&] {
    seen_there = threadvar_get(name);
    threadvar_set(name, Value::string(u"other"));
    set_there = threadvar_get(name);
  });
  // Joining orders the other thread's writes before the reads below, so the two captured values
  // need no lock.
  other.join();
  EXPECT_TRUE(seen_there.is_void());
  EXPECT_EQ(set_there.as_string(), u"other");
  EXPECT_EQ(threadvar_get(name).as_string(), u"main");
}

TEST(ThreadVariables, FreeMethodsWithDefaultAndType) {
  Interp in;
  auto get = [&](Args args) { return in.call_free(intern(u"threadvar_get"), args); };
  Value unset_name = Value::string(u"__t_never_set__");
  EXPECT_TRUE(get({unset_name}).is_void());
  // The arguments are name, default and type. Null comes back here, not void, so it is the default
  // that was returned.
  EXPECT_TRUE(get({unset_name, Value::null(), Value::tag(intern(u"any"))}).is(Kind::Null));

  in.call_free(intern(u"threadvar_set"), {Value::tag(intern(u"__t_hour__")), Value::integer(12)});
  // Set under a lower-case tag and found by an upper-case string: the lookup ignores case and
  // takes a name of either kind.
  EXPECT_EQ(get({Value::string(u"__T_HOUR__"), Value::null(), Value::tag(intern(u"any"))}).as_int(), 12);
  EXPECT_EQ(get({Value::tag(intern(u"__t_hour__")), Value::null(), Value::string(u"integer")}).as_int(), 12);
  // The null default does not stand in for a value of the wrong type; the call fails instead.
  try {
    get({Value::tag(intern(u"__t_hour__")), Value::null(), Value::tag(intern(u"string"))});
    FAIL() << "a set value of the wrong type was handed out";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), code::kTypeConstraint);
    EXPECT_EQ(f.message(), u"Type constraint violation: the variable can only hold type string");
  }
}

TEST(ThreadVariables, ThreadsDispatchAtOnceEachWithItsOwnInterp) {
  constexpr int kThreads = 8;
  std::vector<int64_t> sums(kThreads);
  std::vector<std::thread> threads;
  for (int n = 0; n < kThreads; ++n)
    threads.emplace_back([&sums, n] {
      // Each thread builds its own interpreter, while interning the same name concurrently with
      // the others.
      Interp in;
      Tag var = intern(u"__t_sum__");
      threadvar_set(var, Value::integer(n));
      for (int k = 0; k < 1000; ++k) {
        // For k = 42 the text is "ab42", so the sum grows by 4.
        Value text = in.call_member(Value::string(u"ab"), intern(u"+"), {Value::integer(k)});
        Value sum = in.call_member(threadvar_get(var), intern(u"+"), {in.call_member(text, intern(u"size"), {})});
        threadvar_set(var, sum);
      }
      // The vector has its full size before any thread starts and each thread writes one element,
      // so no lock is needed.
      sums[n] = threadvar_get(var).as_int();
    });
  for (auto& th : threads) th.join();
  // each adds the lengths of "ab0".."ab999": 10*3 + 90*4 + 900*5
  for (int n = 0; n < kThreads; ++n) EXPECT_EQ(sums[n], n + 30 + 360 + 4500);
}

TEST(Settings, PinnedNowAndTheRealClock) {
  pin_now(1206997509250.0);
  EXPECT_EQ(now_millis(), 1206997509250.0);
  // Clearing the pin also keeps later tests in this process from seeing the fixed moment.
  pin_now(std::nullopt);
  double real = now_millis();
  // 1.7e12 milliseconds falls in November 2023, well after the pinned moment in 2008.
  EXPECT_GT(real, 1.7e12) << "the real clock, not the pinned moment";
  EXPECT_EQ(real, std::floor(real)) << "whole milliseconds";
}

}  // namespace
}  // namespace tivok9
