// Every layout automatic detection can store that carries a date and a time
// of day, written for random moments in zones of every kind and read back by
// detection alone, gives the moment back: to the millisecond with a fraction
// of a second, else to the second or the minute the layout shows. So does
// the text the date read back writes with its own stored layout. Seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include "construct/text_layouts.h"
#include "date_calls.h"

namespace stress {
namespace {

constexpr std::u16string_view kZones[] = {
    u"America/Los_Angeles", u"Asia/Tokyo",       u"Europe/London", u"Australia/Lord_Howe",
    u"Asia/Kathmandu",      u"America/St_Johns", u"GMT",
};
constexpr int kMomentsPerZone = 16;
constexpr uint64_t kSeed = 20080301;

// 0001-01-03 and 9999-12-29 GMT, so that every zone's wall clock stays
// within the years four digits write; and the years a two-digit year reads
// back to, in the window the pinned clock gives (1928 to 2027).
constexpr int64_t kFirstMillis = -62135424000000;
constexpr int64_t kLastMillis = 253402041600000;
constexpr int64_t kFirstTwoDigitMillis = -1262304000000;  // 1930
constexpr int64_t kLastTwoDigitMillis = 1767225600000;    // 2026

bool holds(std::u16string_view pattern, std::u16string_view letters) {
  return pattern.find_first_of(letters) != std::u16string_view::npos;
}

bool has_two_digit_year(std::u16string_view pattern) {
  return pattern.find(u"yy") != std::u16string_view::npos &&
         pattern.find(u"yyyy") == std::u16string_view::npos;
}

// The stored layouts with a whole date and a time to the minute: the
// candidate lists and the second stage, each also with a fraction after its
// seconds and with an offset after it, as detection stores them.
std::vector<std::u16string> layouts_with_date_and_time() {
  std::vector<std::u16string_view> all(std::begin(date_module::layouts::candidates_for(u"", "en_US")),
                                       std::end(date_module::layouts::candidates_for(u"", "en_US")));
  for (std::u16string_view layout : date_module::layouts::second_stage_for(u"", "en_US"))
    all.push_back(layout);
  std::vector<std::u16string> layouts;
  for (std::u16string_view layout : all) {
    bool date = holds(layout, u"y") && (holds(layout, u"D") || (holds(layout, u"M") && holds(layout, u"d")));
    bool time = holds(layout, u"m") && (holds(layout, u"H") || holds(layout, u"a"));
    if (!date || !time) continue;
    std::u16string plain(layout);
    layouts.push_back(plain);
    if (size_t seconds = plain.find(u"ss"); seconds != std::u16string::npos)
      layouts.push_back(std::u16string(plain).insert(seconds + 2, u".SSS"));
    if (!holds(layout, u"zZ")) layouts.push_back(plain + u" Z");
  }
  return layouts;
}

int64_t unit_of(std::u16string_view layout) {
  if (layout.find(u'S') != std::u16string_view::npos) return 1;
  return layout.find(u's') != std::u16string_view::npos ? 1000 : 60000;
}

double moment_of(DateCalls& calls, const Value& d) { return calls.member(d, u"asRaw").as_dec(); }

// The moment whose wall clock the layout shows: the wall clock, not the
// moment, is cut to the unit, as a zone's offset before standard time has
// seconds of its own.
double cut_to_unit(DateCalls& calls, const Value& d, int64_t unit) {
  double millis = std::floor(moment_of(calls, d));
  if (unit == 1) return millis;
  double milliseconds = calls.member(d, u"millisecond").as_int();
  double seconds = calls.member(d, u"second").as_int();
  return unit == 1000 ? millis - milliseconds : millis - milliseconds - 1000 * seconds;
}

TEST(DetectedLayouts, WrittenAndReadBackGiveTheMomentBack) {
  DateCalls calls;
  const std::vector<std::u16string> layouts = layouts_with_date_and_time();
  ASSERT_GT(layouts.size(), 40u);
  int checked = 0, repeated_hour = 0;
  for (size_t z = 0; z < std::size(kZones); ++z) {
    tivok9::set_default_zone(std::u16string(kZones[z]));
    std::mt19937_64 random(kSeed + z);
    for (int i = 0; i < kMomentsPerZone; ++i) {
      for (const std::u16string& layout : layouts) {
        bool two_digits = has_two_digit_year(layout);
        std::uniform_int_distribution<int64_t> pick(two_digits ? kFirstTwoDigitMillis : kFirstMillis,
                                                    two_digits ? kLastTwoDigitMillis : kLastMillis);
        Value d = calls.date({Value::decimal(static_cast<double>(pick(random)) / 1000.0)});
        std::u16string text = calls.format(d, layout);
        Value back = calls.date({DateCalls::str(text)});
        ASSERT_FALSE(calls.member(back, u"'clear'").truthy())
            << tivok9::utf8(text) << " (" << tivok9::utf8(layout) << ") in " << tivok9::utf8(kZones[z]);
        double expected = cut_to_unit(calls, d, unit_of(layout));
        double got = moment_of(calls, back);
        std::u16string again = calls.member(back, u"asString").as_string();
        EXPECT_EQ(moment_of(calls, calls.date({DateCalls::str(again)})), got)
            << tivok9::utf8(again) << " written for " << tivok9::utf8(text) << " in "
            << tivok9::utf8(kZones[z]);
        ++checked;
        if (got == expected) continue;
        // A layout without an offset cannot tell the two passes of an hour a
        // zone repeats when it leaves daylight saving time: the text reads
        // back as the other pass, which shows the same wall clock.
        ASSERT_FALSE(holds(layout, u"zZ")) << tivok9::utf8(text) << " in " << tivok9::utf8(kZones[z]);
        ASSERT_EQ(calls.format(back, layout), text) << tivok9::utf8(kZones[z]);
        ASSERT_LE(std::abs(got - expected), 3600000.0)
            << tivok9::utf8(text) << " in " << tivok9::utf8(kZones[z]);
        ++repeated_hour;
      }
    }
  }
  tivok9::set_default_zone(std::u16string(kDefaultZone));
  std::cout << layouts.size() << " layouts, " << checked << " texts read back, " << repeated_hour
            << " of them in a repeated hour\n";
}

}  // namespace
}  // namespace stress
