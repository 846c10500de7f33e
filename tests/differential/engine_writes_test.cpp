// Field writes decided without a copy of the calendar (the range check, the
// pinned day of month) against the plain path that tries each on a copy:
// chains of writes and reads from random moments and from both ends of the
// range, in zones with daylight-saving changes, with every field and values
// small, large and at int32's ends; dates made from named parts on the last
// days of months; and day counts across skipped days and past year 32767.
#include <limits>

#include "differential.h"
#include "engine/moment_range.h"
#include "tivok9/failure.h"

namespace tivok9::differential_test {
namespace {

constexpr double kDay = 86400000.0;
constexpr double kYear = 365.2425 * kDay;

const std::u16string kWriteZones[] = {u"America/Los_Angeles", u"Europe/London", u"Australia/Lord_Howe",
                                      u"Pacific/Apia", u"GMT"};

// One step of a chain: a write or a clear of a field, or something that
// leaves the calendar in another state of resolution (fields read, moment
// read, moment set).
struct Step {
  enum Kind { Write, ReadField, ReadMoment, SetMoment, Clear } kind;
  size_t field = 0;
  int64_t value = 0;
};

class EngineWrites : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  int64_t random_value() {
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    static constexpr int64_t kNotable[] = {
        0,       1,       -1,      12,       13,        -13,       28,
        29,      30,      31,      32,       99999,     100000,    100001,
        -100000, -100001, 1000000, -1000000, kInt32Max, kInt32Min, kInt32Max - 1,
        2008,    -2008,   1582,    10000,    -10000,    5000000,   -5000000};
    switch (pick(3)) {
      case 0:
        return std::uniform_int_distribution<int64_t>(-40, 40)(random);
      case 1:
        return kNotable[pick(std::size(kNotable))];
      default:
        return std::uniform_int_distribution<int64_t>(kInt32Min, kInt32Max)(random);
    }
  }

  std::vector<Step> random_steps() {
    std::vector<Step> steps;
    for (size_t n = 1 + pick(4); steps.size() < n;) {
      switch (pick(7)) {
        case 6:
          steps.push_back({Step::Clear, pick(kFieldConstants.size())});
          break;
        case 0:
          steps.push_back({Step::ReadField, pick(kFieldConstants.size())});
          break;
        case 1:
          steps.push_back({Step::ReadMoment});
          break;
        case 2:
          steps.push_back({Step::SetMoment, 0, static_cast<int64_t>(random_moment())});
          break;
        default:
          steps.push_back({Step::Write, pick(kFieldConstants.size()), random_value()});
      }
    }
    return steps;
  }

  // What each step gave and everything the calendar shows after the last.
  std::string run(double moment, std::u16string_view zone, const std::vector<Step>& steps, bool strict) {
    Value c = calendar(moment, zone);
    if (strict) call(c, u"setattr", {Value::integer(UCAL_LENIENT), Value::integer(0)});
    std::string out;
    for (const Step& step : steps) {
      try {
        switch (step.kind) {
          case Step::Write:
            call(c, u"set", {constant(kFieldConstants[step.field]), Value::integer(step.value)});
            out += "set;";
            break;
          case Step::ReadField:
            out += std::to_string(call(c, u"get", {constant(kFieldConstants[step.field])}).as_int()) + ";";
            break;
          case Step::ReadMoment:
            out += std::to_string(call(c, u"time").as_dec()) + ";";
            break;
          case Step::SetMoment:
            call(c, u"time=", {Value::decimal(static_cast<double>(step.value))});
            out += "time;";
            break;
          case Step::Clear:
            call(c, u"clear", {constant(kFieldConstants[step.field])});
            out += "clear;";
            break;
        }
      } catch (const Failure& f) {
        out += "failure " + std::to_string(f.code()) + " " + utf8(f.message()) + ";";
      }
    }
    try {
      return out + utf8(state(c));
    } catch (const Failure& f) {  // the later write of the day of week can leave the range
      return out + "failure " + utf8(f.message());
    }
  }

  static std::string shown(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& step : steps)
      out += std::to_string(step.kind) + ":" + utf8(kFieldConstants[step.field]) + "=" +
             std::to_string(step.value) + " ";
    return out;
  }

  void expect_same_chain(double moment, std::u16string_view zone, const std::vector<Step>& steps,
                         bool strict = false) {
    auto [plain, fast] = both_ways([&] { return run(moment, zone, steps, strict); });
    ASSERT_EQ(plain, fast) << "from " << moment << " in " << utf8(zone) << ": " << shown(steps);
  }
};

TEST_F(EngineWrites, RandomChainsFromYearOneTo9999) {
  for (int i = 0; i < 4000; ++i) expect_same_chain(random_moment(), kWriteZones[pick(5)], random_steps());
}

// A strict calendar refuses to resolve a field out of its range, which the
// range checks of later writes and clears meet.
TEST_F(EngineWrites, RandomChainsOnStrictCalendars) {
  for (int i = 0; i < 2000; ++i)
    expect_same_chain(random_moment(), kWriteZones[pick(5)], random_steps(), true);
}

// Every field, then every notable value, written once and then again (the
// second meets the first pending), on the last days of months.
TEST_F(EngineWrites, EachFieldTwiceOnMonthEnds) {
  const double month_ends[] = {1204243200000.0 + 12 * 3600000.0,  // 2008-02-29 12:00 GMT
                               1206964800000.0,                   // 2008-03-31 12:00 GMT
                               1230724800000.0 - kDay,            // 2008-12-30
                               -12219292800000.0 - kDay,          // 1582-10-14, the day before the reform
                               1325160000000.0};  // 2011-12-29, the day before Apia skipped one
  for (double moment : month_ends) {
    for (size_t field = 0; field < kFieldConstants.size(); ++field) {
      for (int64_t value : {int64_t{1}, int64_t{-1}, int64_t{13}, int64_t{31}, int64_t{100000},
                            int64_t{-100001}, int64_t{std::numeric_limits<int32_t>::max()}}) {
        size_t month = 2, year = 1;
        expect_same_chain(moment, kWriteZones[field % 5],
                          {{Step::Write, field, value}, {Step::Write, field % 2 ? month : year, value}});
      }
    }
  }
}

TEST_F(EngineWrites, ChainsNearEitherEndOfTheRange) {
  const engine::MomentRange& range = engine::moment_range();
  for (int i = 0; i < 2000; ++i) {
    double reach = std::uniform_real_distribution<double>(0, pick(2) ? 3 * kYear : 20000 * kYear)(random);
    double moment = std::floor(pick(2) ? range.min + reach : range.max - reach);
    expect_same_chain(moment, kWriteZones[pick(5)], random_steps());
  }
}

// Month and year writes on the last days of months, from moments whose
// fields are yet to be computed, from the first Gregorian year to past the
// last year the shortcuts reason about.
TEST_F(EngineWrites, MonthAndYearWritesOnMonthEndsFromFirstToFarYears) {
  const double kYear1583 = -12212553600000.0;
  const double kYear30000 = 884541340800000.0;
  const double kYear1000001 = 31494816403200000.0;
  const double month_ends[] = {kYear1583 - kDay,        kYear1583 + 30 * kDay,       kYear30000 - kDay,
                               kYear30000 + 30 * kDay,  kYear30000 * 10 + 30 * kDay, kYear1000001 - kDay,
                               kYear1000001 + 30 * kDay};
  for (double end : month_ends) {
    for (double hour : {0.0, 12.0, 23.0}) {
      for (int64_t value : {int64_t{1}, int64_t{2}, int64_t{13}, int64_t{-1}, int64_t{40000}}) {
        size_t month = 2, year = 1;
        double moment = end + hour * 3600000.0;
        expect_same_chain(moment, kWriteZones[static_cast<size_t>(hour) % 5], {{Step::Write, month, value}});
        expect_same_chain(moment, kWriteZones[static_cast<size_t>(hour) % 5], {{Step::Write, year, value}});
      }
    }
  }
}

// The module makes a date from named parts by writes in a row on a date at
// the current moment, which the day of month must not carry into the next.
TEST_F(EngineWrites, NamedPartsFromTheLastDaysOfMonths) {
  const double nows[] = {1204286400000.0, 1206997509250.0, 1201780800000.0, 1230724800000.0, 951825600000.0};
  for (double now : nows) {
    pin_now(now);
    for (int i = 0; i < 150; ++i) {
      Args parts;
      for (const char16_t* name : {u"year", u"month", u"day", u"hour"})
        if (pick(4) != 0)
          parts.push_back(Arg(intern(name), Value::integer(pick(2) ? random_value() : 1 + pick(31))));
      auto [plain, fast] = both_ways([&] {
        try {
          return utf8(state(in.call_free(intern(u"date"), parts)));
        } catch (const Failure& f) {
          return "failure " + utf8(f.message());
        }
      });
      ASSERT_EQ(plain, fast) << "now " << now;
    }
  }
}

// Writes of the date and the time of day that land on wall-clock times a
// change of offset repeats or skips, from a moment hours before them and
// from one after, each write a step that resolves or leaves the fields pending.
TEST_F(EngineWrites, WritesIntoRepeatedAndSkippedWallClockTimes) {
  constexpr size_t kDayOfMonth = 5, kHourOfDay = 11, kMinute = 12;
  constexpr double kHour = 3600000.0;
  for (const std::u16string& zone : kChangingZones) {
    for (double wall : walls_around_changes(zone)) {
      Value gmt = calendar(wall, u"GMT");
      auto field = [&](const char16_t* name) { return call(gmt, u"get", {constant(name)}).as_int(); };
      const Step date_and_time[] = {{Step::Write, kDayOfMonth, field(u"ucal_dayofmonth")},
                                    {Step::Write, kHourOfDay, field(u"ucal_hourofday")},
                                    {Step::Write, kMinute, field(u"ucal_minute")}};
      for (double from : {wall - 6 * kHour, wall + 30 * kHour}) {
        for (bool read_between : {false, true}) {
          std::vector<Step> steps;
          for (const Step& write : date_and_time) {
            steps.push_back(write);
            if (read_between) steps.push_back({Step::ReadMoment});
          }
          expect_same_chain(from, zone, steps);
        }
      }
    }
  }
}

// Counts whose start and target meet a skipped day, and whose months lie
// past the years std::chrono counts.
TEST_F(EngineWrites, DayAndMonthCountsAcrossSkippedDaysAndFarYears) {
  struct Case {
    double from, to;
    const char16_t* zone;
  };
  constexpr double kApiaSkip = 1325239200000.0;  // 2011-12-30 00:00 in Apia, which went from 29 to 31
  constexpr double kYear40000 = 1199145600000.0 + 37992 * kYear;
  const Case cases[] = {
      {kApiaSkip - 10 * kDay, kApiaSkip + 10 * kDay, u"Pacific/Apia"},
      {kApiaSkip - kDay, kApiaSkip + 1, u"Pacific/Apia"},
      {kApiaSkip + 20 * kDay, kApiaSkip - 20 * kDay, u"Pacific/Apia"},
      {kApiaSkip - 400 * kDay, kApiaSkip + 400 * kDay, u"Pacific/Apia"},
      {kYear40000, kYear40000 + 400 * kDay, u"America/Los_Angeles"},
      {kYear40000 + 31 * kDay, kYear40000 - 365 * kDay, u"Europe/London"},
      {1199145600000.0, kYear40000, u"Australia/Lord_Howe"},
      {kYear40000 * 20, kYear40000 * 20 + 61 * kDay, u"GMT"},
  };
  for (const Case& c : cases) {
    auto [plain, fast] = both_ways([&] {
      Duration d =
          in.call_free(intern(u"duration"), {calendar(c.from, c.zone), calendar(c.to, c.zone)}).as_duration();
      return std::to_string(d.years) + "y " + std::to_string(d.months) + "m " + std::to_string(d.weeks) +
             "w " + std::to_string(d.days) + "d";
    });
    EXPECT_EQ(plain, fast) << "from " << c.from << " to " << c.to << " in " << utf8(c.zone);
  }
}

}  // namespace
}  // namespace tivok9::differential_test
