// A date written in its own layout (asString) and read back by automatic
// detection is the same date: random moments from about 9970 BC to 9999 AD
// in zones with daylight saving, odd offsets and local mean time, each shown
// in the dashed layouts detection stores, the one a text ending in Z leaves
// behind among them. Seeded, so every run draws the same moments.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "date_calls.h"

namespace stress {
namespace {

constexpr std::u16string_view kZones[] = {
    u"America/Los_Angeles", u"Europe/London", u"Asia/Kathmandu",
    u"Australia/Lord_Howe", u"Asia/Tokyo",    u"GMT",
};
constexpr std::u16string_view kUtcLayout = u"yyyy-MM-dd'T'HH:mm:ss'Z'";
constexpr std::u16string_view kLayouts[] = {kUtcLayout, u"yyyy-MM-dd'T'HH:mm:ss", u"yyyy-MM-dd HH:mm:ss",
                                            u"yyyy-MM-dd HH:mm", u"yyyy-MM-dd"};
constexpr int kMomentsPerZone = 300;
constexpr double kFirstMillis = -3.7e14;           // about 9970 BC
constexpr double kLastMillis = 253402041600000.0;  // 9999-12-29 GMT

// The text a layout written in any zone reads back as the same wall clock,
// and the one ending in Z, which names its offset, as the same moment to the
// second (the other layouts read a wall clock that a zone repeats as its
// first pass, which shows the same text).
TEST(OwnLayout, WrittenAndReadBackIsTheSameDate) {
  DateCalls calls;
  std::mt19937_64 random(20081102);
  std::uniform_real_distribution<double> millis(kFirstMillis, kLastMillis);
  int before_christ = 0;
  for (std::u16string_view zone : kZones) {
    tivok9::set_default_zone(std::u16string(zone));
    for (int i = 0; i < kMomentsPerZone; ++i) {
      double seconds = std::floor(millis(random) / 1000.0);
      Value d = calls.date({Value::decimal(seconds)});
      before_christ += calls.member(d, u"era").as_int() == 0;
      for (std::u16string_view layout : kLayouts) {
        calls.member(d, u"setformat", {DateCalls::str(layout)});
        std::u16string text = calls.text(d);
        Value back = calls.date({DateCalls::str(text)});
        calls.member(back, u"setformat", {DateCalls::str(layout)});
        ASSERT_EQ(tivok9::utf8(calls.text(back)), tivok9::utf8(text)) << tivok9::utf8(zone) << " " << seconds;
        if (layout == kUtcLayout) {
          ASSERT_EQ(calls.member(back, u"asRaw").as_dec(), seconds * 1000) << tivok9::utf8(text);
        }
      }
    }
  }
  tivok9::set_default_zone(std::u16string(kDefaultZone));
  EXPECT_GT(before_christ, 100);  // the draw reaches both eras
}

}  // namespace
}  // namespace stress
