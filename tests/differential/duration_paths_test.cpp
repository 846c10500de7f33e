// Calendar units between two dates counted from wall-clock times, against
// ICU's field difference: random spans from year 1 to 9999, daylight-saving
// changes at either end, month ends, leap days and the Gregorian reform.
#include "differential.h"

namespace tivok9::differential_test {
namespace {

constexpr double kHour = 3600000.0;
constexpr double kDay = 24 * kHour;

using DurationPaths = Differential;

std::string shown(const Duration& d) {
  return std::to_string(d.years) + "y " + std::to_string(d.months) + "m " + std::to_string(d.weeks) + "w " +
         std::to_string(d.days) + "d " + std::to_string(d.millis) + "ms";
}

class Spans : public DurationPaths {
 public:
  void expect_same_span(double from, double to, std::u16string_view zone, std::u16string_view to_zone = u"") {
    auto [plain, fast] = both_ways([&] {
      Value a = calendar(from, zone);
      Value b = calendar(to, to_zone.empty() ? zone : to_zone);
      return shown(in.call_free(intern(u"duration"), {a, b}).as_duration());
    });
    ASSERT_EQ(plain, fast) << "from " << from << " to " << to << " in " << utf8(zone);
  }

  // The moments of this zone's transitions in [from, to), found with the
  // engine's own offsets an hour apart.
  std::vector<double> transitions(std::u16string_view zone, double from, double to) {
    std::vector<double> found;
    Value probe = calendar(from, zone);
    auto offset_at = [&](double t) {
      call(probe, u"time=", {Value::decimal(t)});
      return call(probe, u"get", {constant(u"ucal_zoneOffset")}).as_int() +
             call(probe, u"get", {constant(u"ucal_dstOffset")}).as_int();
    };
    int64_t before = offset_at(from);
    for (double t = from + kHour; t < to; t += kHour) {
      int64_t now = offset_at(t);
      if (now != before) found.push_back(t);
      before = now;
    }
    return found;
  }
};

TEST_F(Spans, RandomSpansFromYearOneTo9999) {
  for (int i = 0; i < 3000; ++i) {
    double from = random_moment();
    double to = pick(3) == 0
                    ? from + std::floor(std::uniform_real_distribution<double>(-90 * kDay, 90 * kDay)(random))
                    : random_moment();
    expect_same_span(from, to, kZones[pick(kZones.size())]);
  }
}

// Beyond int32 days, and out to the ends of the calendar's range, where the
// shortcut declines and the rules count in 64 bits.
TEST_F(Spans, SpansAcrossTheWholeRange) {
  constexpr double kRangeStart = -184303902528000000.0, kRangeEnd = 183882168921600000.0;
  for (const std::u16string& zone : kZones) {
    expect_same_span(kRangeStart, kRangeEnd, zone);
    expect_same_span(kRangeEnd, kRangeStart, zone);
    expect_same_span(0, kRangeStart + 1e13, zone);
    expect_same_span(kRangeEnd - 1e13, -1e17, zone);
  }
}

TEST_F(Spans, EitherEndNearADaylightSavingChange) {
  for (const char16_t* zone :
       {u"America/Los_Angeles", u"Australia/Lord_Howe", u"Europe/London", u"America/Sao_Paulo"}) {
    for (double change : transitions(zone, 1199145600000.0, 1230768000000.0)) {  // the changes of 2008
      for (double near : {-25 * kHour, -kHour, -kHour / 2, -1.0, 0.0, 1.0, kHour / 2, kHour, 2 * kHour,
                          25 * kHour, 3 * kDay, 7 * kDay}) {
        double start = change + near;
        for (double span : {1 * kDay, 1 * kDay - kHour, 1 * kDay + kHour, 30 * kDay, 365 * kDay, -kDay,
                            -31 * kDay, 100 * 365.25 * kDay, 23 * kHour, 0.5}) {
          expect_same_span(start, start + span, zone);
          expect_same_span(start - span, start, zone);
        }
      }
    }
  }
}

// Counts that share a start, as a loop over many dates from one does, then
// come back to it: the start's span is learnt on its second count. Starts
// lie near the year's changes of offset, before and after each zone's
// last rule took over.
TEST_F(Spans, ManyCountsFromOneStart) {
  for (const std::u16string& zone : kZones) {
    for (double year_start : {-631152000000.0, 1199145600000.0, 4102444800000.0}) {  // 1950, 2008, 2100
      for (double start : {year_start + 68 * kDay, year_start + 307 * kDay, year_start + 180 * kDay}) {
        for (int i = 0; i < 20; ++i) {
          double to = pick(2) == 0 ? random_moment() : start + (static_cast<double>(pick(400)) - 200) * kHour;
          expect_same_span(start, to, zone);
          expect_same_span(start + (i % 2) * kDay, to, zone);
        }
      }
    }
  }
}

TEST_F(Spans, MonthEndsLeapDaysAndTheGregorianReform) {
  struct Case {
    const char16_t* from;
    const char16_t* to;
  };
  const Case cases[] = {
      {u"2008-01-31 12:00", u"2008-02-29 12:00"}, {u"2008-01-31 12:00", u"2008-02-29 11:59"},
      {u"2008-02-29 12:00", u"2009-02-28 12:00"}, {u"2008-02-29 12:00", u"2012-02-29 12:00"},
      {u"2008-03-31 00:00", u"2008-04-30 23:59"}, {u"2008-03-31 12:00", u"2008-02-29 12:00"},
      {u"1582-10-04 12:00", u"1582-10-15 12:00"}, {u"1582-01-31 12:00", u"1583-03-01 12:00"},
      {u"1583-01-01 00:00", u"1582-12-31 23:59"}, {u"1600-02-29 12:00", u"1700-02-28 12:00"},
      {u"0001-01-01 00:00", u"9999-12-31 23:59"}, {u"9999-12-31 23:59", u"0001-01-01 00:00"},
      {u"2008-03-09 02:30", u"2008-03-10 02:30"}, {u"2008-11-02 01:30", u"2008-11-03 01:30"},
  };
  for (const auto& [from, to] : cases) {
    for (const std::u16string& zone : kZones) {
      Value a = calendar(0, zone), b = calendar(0, zone);
      call(a, u"parse", {text(from), text(u"yyyy-MM-dd HH:mm"), Value::locale("en_US")});
      call(b, u"parse", {text(to), text(u"yyyy-MM-dd HH:mm"), Value::locale("en_US")});
      expect_same_span(call(a, u"time").as_dec(), call(b, u"time").as_dec(), zone);
    }
  }
}

// Spans whose count lands on a wall-clock time a change of offset repeats
// or skips: from the same wall-clock time days, months and a year before
// or after it, in both directions, and to the moment an hour later.
TEST_F(Spans, CountsThatLandOnRepeatedAndSkippedWallClockTimes) {
  for (const std::u16string& zone : kChangingZones) {
    for (double wall : walls_around_changes(zone)) {
      Value c = calendar(0, zone);
      call(c, u"parse",
           {text(written(wall, u"GMT", u"yyyy-MM-dd HH:mm")), text(u"yyyy-MM-dd HH:mm"),
            Value::locale("en_US")});
      double moment = call(c, u"time").as_dec();
      for (double days : {1.0, 7.0, 28.0, 30.0, 31.0, 365.0, 366.0}) {
        expect_same_span(moment - days * kDay, moment, zone);
        expect_same_span(moment + days * kDay, moment, zone);
        expect_same_span(moment - days * kDay, moment + kHour, zone);
      }
    }
  }
}

// Counting reads the start's moment only: fields it holds unresolved stay
// so, and decide later reads as they would have.
TEST_F(Spans, CountingLeavesTheStartAsItWas) {
  auto [plain, fast] = both_ways([&] {
    Value from = calendar(1206997509250.0, u"America/Los_Angeles");
    call(from, u"set", {constant(u"ucal_dayofmonth"), Value::integer(15)});
    call(from, u"set", {constant(u"ucal_hourofday"), Value::integer(3)});
    Value to = calendar(1206997509250.0 + 40 * kDay, u"America/Los_Angeles");
    std::string span = shown(in.call_free(intern(u"duration"), {from, to}).as_duration());
    return span + utf8(state(from));
  });
  EXPECT_EQ(plain, fast);
}

TEST_F(Spans, FractionsOfAMillisecondEqualMomentsAndOtherZones) {
  expect_same_span(1206997509250.5, 1207083909250.25, u"America/Los_Angeles");
  expect_same_span(1206997509250.0, 1206997509250.0, u"America/Los_Angeles");
  expect_same_span(1206997509250.0, 1206997509250.0 + 400 * kDay, u"America/Los_Angeles", u"Asia/Tokyo");
  expect_same_span(1206997509250.0, 1206997509250.0 - 3 * kDay, u"Pacific/Apia", u"GMT");
  for (double t = 1325160000000.0; t < 1325500000000.0; t += 7 * kHour)  // Apia skipped 30 December 2011
    expect_same_span(t, t + kDay, u"Pacific/Apia");
}

}  // namespace
}  // namespace tivok9::differential_test
