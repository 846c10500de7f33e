// Nothing is lost: over thousands of random moments from year 1 to 9999 in
// zones with daylight saving, half-hour and quarter-hour offsets and local
// mean time before standard time, saving and restoring keeps the wall clock
// to the second, a copy keeps moment and zone exactly, and formatting with a
// layout of the string constructor then reading the text back with the same
// layout gives the moment back. Seeded, so every run draws the same moments.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include "date_calls.h"

namespace stress {
namespace {

constexpr std::u16string_view kZones[] = {
    u"America/Los_Angeles", u"Asia/Tokyo",      u"Europe/London",    u"Australia/Lord_Howe",
    u"Asia/Kathmandu",      u"Pacific/Chatham", u"America/St_Johns", u"GMT",
};
constexpr int kMomentsPerZone = 400;
constexpr uint64_t kSeed = 20080331;

// 0001-01-03 and 9999-12-29 GMT, a few days inside the years 1 and 9999 so
// that every zone's wall clock stays within them.
constexpr int64_t kFirstMillis = -62135424000000;
constexpr int64_t kLastMillis = 253402041600000;

// Drawn at random, then the ends of the range and the second pass through
// the hour Los Angeles repeated on 2008-11-02 (01:30 PDT, the first pass).
std::vector<double> random_moments(uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int64_t> millis(kFirstMillis, kLastMillis);
  std::vector<double> moments(kMomentsPerZone);
  for (double& m : moments) m = static_cast<double>(millis(random));
  moments.insert(moments.end(), {kFirstMillis, kLastMillis, 1225614600000.0});
  return moments;
}

// A date at the moment (ms since 1970, made from seconds, so the nearest
// double to it), shown in the zone.
Value date_at(DateCalls& calls, double millis, std::u16string_view zone) {
  Value d = calls.date({Value::decimal(millis / 1000.0)});
  calls.member(d, u"timezone=", {DateCalls::str(zone)});
  return d;
}

double moment_of(DateCalls& calls, const Value& d) { return calls.member(d, u"asRaw").as_dec(); }

constexpr std::u16string_view kWallClock = u"yyyy-MM-dd HH:mm:ss";

TEST(RoundTrip, SerializationKeepsTheWallClockToTheSecond) {
  DateCalls calls;
  int checked = 0;
  for (size_t z = 0; z < std::size(kZones); ++z) {
    for (double millis : random_moments(kSeed + z)) {
      Value d = date_at(calls, millis, kZones[z]);
      std::u16string wall = calls.format(d, kWallClock);
      // Into a date of the same zone, element by element, as deserialize does.
      Value element = calls.member(calls.member(d, u"serializationElements"), u"first");
      Value restored = date_at(calls, 0, kZones[z]);
      calls.member(restored, u"acceptDeserializedElement", {element});
      ASSERT_EQ(calls.format(restored, kWallClock), wall) << tivok9::utf8(kZones[z]) << " " << millis;
      // Through the saved text, into the default zone.
      if (kZones[z] == kDefaultZone) {
        Value back = calls.free(u"deserialize", {calls.free(u"serialize", {d})});
        ASSERT_EQ(calls.format(back, kWallClock), wall) << millis;
      }
      ++checked;
    }
  }
  std::cout << checked << " moments saved and restored\n";
}

TEST(RoundTrip, CopyKeepsMomentAndZoneExactly) {
  DateCalls calls;
  Value french = calls.free(u"locale", {DateCalls::str(u"fr_FR")});
  for (size_t z = 0; z < std::size(kZones); ++z) {
    for (double millis : random_moments(kSeed + z)) {
      Value d = date_at(calls, millis, kZones[z]);
      double moment = moment_of(calls, d);
      Value copy = calls.date({d});
      ASSERT_EQ(moment_of(calls, copy), moment) << tivok9::utf8(kZones[z]);
      ASSERT_EQ(calls.member(copy, u"timeZone").as_string(), kZones[z]) << moment;
      Value in_french = calls.date({d, DateCalls::keyword(u"locale", french)});
      ASSERT_EQ(moment_of(calls, in_french), moment) << tivok9::utf8(kZones[z]);
      ASSERT_EQ(calls.member(in_french, u"timeZone").as_string(), kZones[z]) << moment;
    }
  }
}

// The layouts of the string constructor's candidate table that carry a whole
// date and a time of day, and the unit the time is given to. Layouts without
// a day of month (yyyy-MM HH:mm), without a date (hh:mm a) or with the hour
// alone (yyyyMMdd'T'HH) cannot give a moment back and are left out.
struct Layout {
  std::u16string_view pattern;
  int64_t unit_millis;
  bool has_zone;
};

constexpr Layout kLayouts[] = {
    {u"yyyy-MM-dd'T'HH:mm:ss", 1000, false},     {u"yyyy-MM-dd'T'HH:mm", 60000, false},
    {u"yyyy-MM-dd HH:mm:ss", 1000, false},       {u"yyyy-MM-dd HH:mm", 60000, false},
    {u"MM/dd/yyyy hh:mm:ss a", 1000, false},     {u"MM/dd/yyyy hh:mm a", 60000, false},
    {u"MM/dd/yyyy HH:mm:ss", 1000, false},       {u"MM/dd/yyyy HH:mm", 60000, false},
    {u"yyyyMMdd'T'HH:mm:ss", 1000, false},       {u"yyyyMMdd'T'HH:mm", 60000, false},
    {u"EEE, d MMM yyyy HH:mm:ss Z", 1000, true}, {u"d MMM yyyy HH:mm:ss Z", 1000, true},
    {u"EEE MMM d HH:mm:ss z yyyy", 1000, true},  {u"yyyyMMddHHmmss", 1000, false},
    {u"yyyyMMdd'T'HHmmss", 1000, false},         {u"yyyyMMdd'T'HHmm", 60000, false},
};

// The moment whose wall clock is the date's, cut to the unit: the wall clock,
// not the moment, is what the text shows, and before standard time a zone's
// offset has seconds of its own.
double cut_to_unit(DateCalls& calls, const Value& d, int64_t unit) {
  double millis = std::floor(moment_of(calls, d));
  double milliseconds = calls.member(d, u"millisecond").as_int();
  double seconds = calls.member(d, u"second").as_int();
  return unit == 1000 ? millis - milliseconds : millis - milliseconds - 1000 * seconds;
}

// The text is read in the default zone, so each zone is made the default in turn.
TEST(RoundTrip, FormatThenParseGivesTheMomentBack) {
  DateCalls calls;
  int checked = 0, repeated_hour = 0;
  for (size_t z = 0; z < std::size(kZones); ++z) {
    tivok9::set_default_zone(std::u16string(kZones[z]));
    for (double millis : random_moments(kSeed + z)) {
      Value d = calls.date({Value::decimal(millis / 1000.0)});
      for (const Layout& layout : kLayouts) {
        std::u16string text = calls.format(d, layout.pattern);
        Value back =
            calls.date({DateCalls::str(text), DateCalls::keyword(u"format", DateCalls::str(layout.pattern))});
        double expected = cut_to_unit(calls, d, layout.unit_millis);
        double got = moment_of(calls, back);
        ++checked;
        if (got == expected) continue;
        // A layout without an offset cannot tell the two passes of the hour
        // a zone repeats when it leaves daylight saving time: the text reads
        // back as the earlier pass, which shows the same wall clock.
        ASSERT_FALSE(layout.has_zone) << tivok9::utf8(text) << " in " << tivok9::utf8(kZones[z]);
        ASSERT_EQ(calls.format(back, layout.pattern), text) << tivok9::utf8(kZones[z]);
        ASSERT_LE(std::abs(got - expected), 3600000.0)
            << tivok9::utf8(text) << " in " << tivok9::utf8(kZones[z]);
        ++repeated_hour;
      }
    }
  }
  tivok9::set_default_zone(std::u16string(kDefaultZone));
  std::cout << checked << " texts read back, " << repeated_hour << " of them in a repeated hour\n";
}

}  // namespace
}  // namespace stress
