// Formatters are cached per thread: the cache must give what a fresh
// formatter gives, on every thread at once.
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

#include "calendar_fixture.h"

namespace tivok9::engine_test {
namespace {

// AddressSanitizer keeps freed blocks aside, so the resident size there
// says nothing of what the program holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHoldsFreedMemory = true;
#else
constexpr bool kSanitizerHoldsFreedMemory = false;
#endif

using FormatterCacheTest = CalendarTest;

// Runs the work on a thread of its own, with an Interp of its own; the clock
// stays pinned by the test that started it.
std::u16string formatted_on_new_thread(std::function<std::u16string(EngineCalls&)> work) {
  std::u16string result;
  std::thread([&] {
    EngineCalls worker;
    result = work(worker);
  }).join();
  return result;
}

TEST_F(FormatterCacheTest, CachedFormatterGivesWhatAFreshOneGives) {
  auto tokyo_stamp = [](EngineCalls& t) {
    Value c = t.make();
    t.call(c, u"settimezone", {text(u"Asia/Tokyo")});
    return t.stamp(c, u"yyyy-MM-dd HH:mm zzzz");
  };
  std::u16string fresh = formatted_on_new_thread(tokyo_stamp);
  EXPECT_EQ(fresh, u"2008-04-01 06:05 Japan Standard Time");
  EXPECT_EQ(tokyo_stamp(*this), fresh);
  // The same cached formatter on a calendar of another zone uses that zone.
  EXPECT_EQ(stamp(make(), u"yyyy-MM-dd HH:mm zzzz"), u"2008-03-31 14:05 Pacific Daylight Time");
  EXPECT_EQ(tokyo_stamp(*this), fresh);
}

TEST_F(FormatterCacheTest, ManyPatternsDoNotChangeResults) {
  Value c = make();
  for (int i = 0; i < 600; ++i) {
    std::u16string pattern = u"'" + utf16(std::to_string(i)) + u"' yyyy";
    ASSERT_EQ(stamp(c, pattern), utf16(std::to_string(i)) + u" 2008");
  }
  EXPECT_EQ(parse(c, u"2008", u"yyyyMM"), 0);  // the parse settings survive a cache refill
  EXPECT_EQ(parse(c, u"2008-03-01 12:30", u"yyyy-MM-dd'T'HH:mm"), 0);
}

size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What the per-thread memories hold is bounded by its bytes: distinct long
// patterns, one after another, leave the process about as large as it was.
TEST_F(FormatterCacheTest, LongPatternsDoNotGrowTheMemories) {
  if (kSanitizerHoldsFreedMemory) GTEST_SKIP() << "the sanitizer keeps freed memory resident";
  Value c = make();
  size_t before = resident_bytes();
  for (size_t length : {100000, 3000}) {
    for (int i = 0; i < 250; ++i) {  // fewer than the 256 patterns kept before
      std::u16string literal =
          std::u16string(length, static_cast<char16_t>(u'a' + i % 26)) + utf16(std::to_string(i));
      ASSERT_EQ(stamp(c, u"'" + literal + u"' yyyy"), literal + u" 2008");
      ASSERT_EQ(parse(c, literal + u"x", u"'" + literal + u"' yyyy"), 0);
    }
  }
  EXPECT_LT(resident_bytes() - before, size_t{48} << 20);
}

TEST_F(FormatterCacheTest, ThreadsFormatAndParseAtOnceLikeOneThreadDoes) {
  const char16_t* zones[] = {u"America/Los_Angeles", u"Asia/Tokyo", u"Europe/Paris", u"GMT"};
  const char16_t* patterns[] = {u"yyyy-MM-dd HH:mm:ss", u"EEE, d MMM yyyy HH:mm:ss Z", u"yyyyMMdd'T'HHmm",
                                u"MM/dd/yyyy hh:mm a zzz"};
  auto round_trips = [&](EngineCalls& t, int rounds) {
    std::u16string log;
    for (int r = 0; r < rounds; ++r) {
      for (const char16_t* z : zones) {
        for (const char16_t* p : patterns) {
          Value c = t.make();
          t.call(c, u"settimezone", {text(z)});
          t.add(c, u"ucal_hourofday", r);
          std::u16string shown = t.stamp(c, p);
          Value back = t.make();
          t.call(back, u"settimezone", {text(z)});
          int64_t reached = t.parse(back, shown, p);
          log += shown + u"|" + utf16(std::to_string(reached)) + u"|" + t.stamp(back, p) + u"\n";
        }
      }
    }
    return log;
  };
  constexpr int kRounds = 60;
  std::u16string expected = round_trips(*this, kRounds);
  std::vector<std::u16string> results(8);
  std::vector<std::thread> threads;
  for (auto& result : results) {
    threads.emplace_back(
        [&] { result = formatted_on_new_thread([&](EngineCalls& t) { return round_trips(t, kRounds); }); });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_TRUE(result == expected) << utf8(result.substr(0, 400));
}

}  // namespace
}  // namespace tivok9::engine_test
