// Fields read from a Gregorian calendar's moment and its zone's spans of
// offsets, and adds made by civil arithmetic, against ICU's own computation:
// every field, at random moments and around each change of offset in zones
// with hour, half-hour and whole-day changes and with changes of their
// rules, in locales and settings with other weeks, across the change to the
// Gregorian rules, before Christ and at both ends of the range; adds of every
// unit from calendars in each state of resolution, and the writes after them.
#include <unicode/basictz.h>
#include <unicode/tztrans.h>

#include <limits>

#include "differential.h"
#include "engine/calendar.h"
#include "engine/held_state.h"
#include "engine/moment_range.h"
#include "tivok9/failure.h"

namespace tivok9::differential_test {
namespace {

constexpr double kMinute = 60000.0;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;
constexpr double kYear = 365.2425 * kDay;
constexpr double kGregorianChange = -12219292800000.0;  // 1582-10-15 00:00 GMT
constexpr double kYear1583 = -12212553600000.0;
constexpr double kYear1000001 = 31494816403200000.0;

const std::u16string kWallZones[] = {
    u"America/Los_Angeles", u"Europe/London",     u"Australia/Lord_Howe",
    u"America/Sao_Paulo",   u"Asia/Tehran",       u"Pacific/Apia",
    u"Europe/Moscow",       u"Africa/Casablanca", u"GMT",
    u"Asia/Kolkata",
};

// Locales whose weeks start on Sunday, Monday or Saturday and need one or
// four days in the first week.
const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "ar_EG", "en_GB"};

// The moments of a zone's changes of offset between two moments, as ICU lists them.
std::vector<double> changes(std::u16string_view zone_id, double from, double to) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
      icu::UnicodeString(zone_id.data(), static_cast<int32_t>(zone_id.size()))));
  const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
  std::vector<double> found;
  icu::TimeZoneTransition change;
  for (double at = from; basic != nullptr && basic->getNextTransition(at, false, change) &&
                         change.getTime() < to && found.size() < 400;
       at = change.getTime())
    found.push_back(change.getTime());
  return found;
}

// The first day of the week and the minimal days of a first week, or zeros
// for the locale's own.
struct Weeks {
  int first_day = 0, minimal_days = 0;
};

// What ICU holds of the calendar's resolution: its flags, and each field's
// value and mark (unset, set internally, written), in place.
std::string held(const Value& c) {
  using engine::HeldState;
  const UCalendar* calendar = engine::calendar_of(c).get();
  std::string out =
      HeldState::time_is_current(calendar) ? std::to_string(HeldState::time(calendar)) : "pending";
  out += HeldState::fields_are_current(calendar) ? " current" : "";
  out += HeldState::fields_await_moment(calendar) ? " awaiting" : "";
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i) {
    auto field = static_cast<UCalendarDateFields>(i);
    const char* mark = HeldState::is_unset(calendar, field)     ? "u"
                       : HeldState::is_written(calendar, field) ? "w"
                                                                : "i";
    out += " " + std::to_string(HeldState::field(calendar, field)) + mark;
  }
  return out + "|";
}

class WallFields : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  // Made with the shortcuts off, a date keeps its ICU calendar from start to
  // end rather than only its moment between operations, so that what ICU
  // holds in place after each can be compared; the operations run with the
  // switch as the run sets it.
  Value full_calendar(double moment, std::u16string_view zone, const char* locale = "en_US") {
    bool on = engine::fast_paths_enabled();
    engine::set_fast_paths_enabled(false);
    Value c = calendar(moment, zone, locale);
    engine::set_fast_paths_enabled(on);
    return c;
  }

  Value calendar_with(double moment, std::u16string_view zone, const char* locale, Weeks weeks) {
    Value c = full_calendar(moment, zone, locale);
    if (weeks.first_day != 0)
      call(c, u"setattr", {Value::integer(UCAL_FIRST_DAY_OF_WEEK), Value::integer(weeks.first_day)});
    if (weeks.minimal_days != 0)
      call(c, u"setattr",
           {Value::integer(UCAL_MINIMAL_DAYS_IN_FIRST_WEEK), Value::integer(weeks.minimal_days)});
    return c;
  }

  // Every field of a calendar just set to the moment, the first read
  // chosen by `first`, then everything it shows.
  std::string fields(double moment, std::u16string_view zone, const char* locale = "en_US", Weeks weeks = {},
                     size_t first = 0, const std::function<void(const Value&)>& before = {}) {
    try {
      Value c = calendar_with(moment, zone, locale, weeks);
      if (before) before(c);
      std::string out = held(c);
      for (size_t i = 0; i < kFieldConstants.size(); ++i) {
        const char16_t* field = kFieldConstants[(first + i) % kFieldConstants.size()];
        out += std::to_string(call(c, u"get", {constant(field)}).as_int()) + ",";
      }
      return out + held(c) + utf8(state(c));
    } catch (const Failure& f) {
      return "failure " + utf8(f.message());
    }
  }

  void expect_same_fields(double moment, std::u16string_view zone, const char* locale = "en_US",
                          Weeks weeks = {}, const std::function<void(const Value&)>& before = {}) {
    size_t first = pick(kFieldConstants.size());
    auto [plain, fast] = both_ways([&] { return fields(moment, zone, locale, weeks, first, before); });
    ASSERT_EQ(plain, fast) << "at " << moment << " in " << utf8(zone) << " (" << locale << ", weeks "
                           << weeks.first_day << "/" << weeks.minimal_days << ")";
  }

  Weeks random_weeks() {
    if (pick(2) == 0) return {};
    return {static_cast<int>(1 + pick(7)), static_cast<int>(1 + pick(7))};
  }
};

TEST_F(WallFields, EveryFieldAtRandomMoments) {
  for (int i = 0; i < 3000; ++i) {
    double moment = pick(2) ? random_moment()
                            : std::floor(std::uniform_real_distribution<double>(kYear1583, 4.1e12)(random));
    expect_same_fields(moment, kWallZones[pick(std::size(kWallZones))], kLocales[pick(std::size(kLocales))],
                       random_weeks());
  }
}

// Fields computed after ICU resolved written ones into the moment, which
// left the written values in place: the computation replaces every one.
TEST_F(WallFields, EveryFieldAfterWritesAreResolved) {
  for (int i = 0; i < 1500; ++i) {
    std::vector<std::pair<size_t, int64_t>> writes(1 + pick(3));
    for (auto& write : writes)
      write = {pick(kFieldConstants.size()), std::uniform_int_distribution<int64_t>(-40, 400)(random)};
    auto write_then_resolve = [&](const Value& c) {
      for (auto [field, value] : writes)
        call(c, u"set", {constant(kFieldConstants[field]), Value::integer(value)});
      call(c, u"time");
    };
    double moment = std::floor(std::uniform_real_distribution<double>(kYear1583, 4.1e12)(random));
    expect_same_fields(moment, kWallZones[pick(std::size(kWallZones))], kLocales[pick(std::size(kLocales))],
                       random_weeks(), write_then_resolve);
  }
}

// Fields read while writes pend, mostly of the fields ICU resolves by the
// date and the hour of day, in values small and large; each write met
// by a read or not.
TEST_F(WallFields, EveryFieldWhileWritesPend) {
  constexpr size_t kResolvedBy[] = {1 /* year */,
                                    2 /* month */,
                                    5 /* dayofmonth */,
                                    11 /* hourofday */,
                                    12 /* minute */,
                                    13 /* second */,
                                    14 /* millisecond */};
  for (int i = 0; i < 3000; ++i) {
    std::vector<std::pair<size_t, int64_t>> writes(1 + pick(4));
    for (auto& [field, value] : writes) {
      field = pick(5) ? kResolvedBy[pick(std::size(kResolvedBy))] : pick(kFieldConstants.size());
      value = pick(4) ? std::uniform_int_distribution<int64_t>(-70, 400)(random)
                      : std::uniform_int_distribution<int64_t>(-200000, 200000)(random);
    }
    bool read_between = pick(2);
    auto write_and_read = [&](const Value& c) {
      for (auto [field, value] : writes) {
        call(c, u"set", {constant(kFieldConstants[field]), Value::integer(value)});
        if (read_between) call(c, u"get", {constant(kFieldConstants[pick(kFieldConstants.size())])});
      }
    };
    double moment = pick(4) ? std::floor(std::uniform_real_distribution<double>(kYear1583, 4.1e12)(random))
                            : random_moment();
    expect_same_fields(moment, kWallZones[pick(std::size(kWallZones))], kLocales[pick(std::size(kLocales))],
                       random_weeks(), write_and_read);
  }
}

// Date and time writes that land beside each change of offset from 2000
// to 2030, hours and days from it, and on the wall-clock times the changes
// of 2008 and 2011 repeat or skip.
TEST_F(WallFields, WritesLandingBesideEachChangeOfOffset) {
  const double nears[] = {
      -2 * kDay, -kDay - 14 * kHour, -kDay - kHour, -kDay, -kDay + kHour, -3 * kHour,
      0,         3 * kHour,          kDay - kHour,  kDay,  kDay + kHour,  kDay + 14 * kHour};
  auto expect_writes_of = [&](double wall, std::u16string_view zone, double from) {
    Value gmt = calendar(wall, u"GMT");
    std::vector<std::pair<const char16_t*, int64_t>> writes;
    for (const char16_t* field :
         {u"ucal_year", u"ucal_month", u"ucal_dayofmonth", u"ucal_hourofday", u"ucal_minute"})
      writes.emplace_back(field, call(gmt, u"get", {constant(field)}).as_int());
    auto write = [&](const Value& c) {
      for (auto [field, value] : writes) call(c, u"set", {constant(field), Value::integer(value)});
    };
    expect_same_fields(from, zone, "en_US", {}, write);
  };
  for (const std::u16string& zone : kWallZones)
    for (double change : changes(zone, 946684800000.0, 1893456000000.0))
      for (double near : nears) expect_writes_of(change + near, zone, change + (pick(2) ? -40 : 40) * kDay);
  for (const std::u16string& zone : kChangingZones)
    for (double wall : walls_around_changes(zone))
      expect_writes_of(wall, zone, wall + (pick(2) ? -40 : 40) * kDay);
}

// Each change of offset from 1900 to 2040, met from a moment before and
// after it, each moment read twice so that its span is learnt, in zones that
// change by an hour, by half an hour and by a day, and whose rules changed
// (Moscow kept summer time from 2011 to 2014, Casablanca leaves it in Ramadan).
TEST_F(WallFields, EveryFieldAroundEachChangeOfOffset) {
  const double nears[] = {-kDay, -kHour, -30 * kMinute, -1, 0, 1, 30 * kMinute, kHour, kDay - 1, 3 * kDay};
  for (const std::u16string& zone : kWallZones) {
    for (double change : changes(zone, -2208988800000.0, 2208988800000.0)) {
      double near = nears[pick(std::size(nears))];
      for (int twice = 0; twice < 2; ++twice) expect_same_fields(change + near, zone);
    }
  }
}

// The first days of years, where the weeks of a year meet those of the
// next, under every first day of the week and every minimal count of days.
TEST_F(WallFields, WeeksAtTheTurnOfTheYearUnderEverySetting) {
  for (int first_day = 1; first_day <= 7; ++first_day) {
    for (int minimal_days = 1; minimal_days <= 7; ++minimal_days) {
      for (int64_t year : {1583, 1584, 1600, 1899, 2008, 2009, 2010, 2011, 2012, 2015, 2100, 99999}) {
        double new_year = static_cast<double>(year - 1970) * kYear;  // within a day or so of 1 January
        for (double offset = -9 * kDay; offset <= 9 * kDay; offset += kDay + 7 * kHour)
          expect_same_fields(std::floor(new_year + offset), kWallZones[pick(std::size(kWallZones))], "en_US",
                             {first_day, minimal_days});
      }
    }
  }
}

// Where the shortcut declines: before the Gregorian rules and through their
// first year, before Christ, past its last year, at both ends of the range;
// and moments between milliseconds.
TEST_F(WallFields, EveryFieldAtTheEdgesOfTheGregorianYearsAndTheRange) {
  const engine::MomentRange& range = engine::moment_range();
  std::vector<double> moments;
  for (double edge : {kGregorianChange, kYear1583, kYear1000001, -62135596800000.0 /* year 1 */})
    for (double near = -3 * kDay; near <= 3 * kDay; near += 5 * kHour) moments.push_back(edge + near);
  for (double reach : {0.0, 1.0, kDay, 40 * kDay, 3 * kYear}) {
    moments.push_back(range.min + reach);
    moments.push_back(range.max - reach);
  }
  for (int i = 0; i < 100; ++i)
    moments.push_back(std::floor(std::uniform_real_distribution<double>(-1e14, -6.3e13)(random)));
  for (double fraction : {0.5, 0.999, -0.25}) {  // moments between milliseconds, either side of 1970
    moments.push_back(1206997509250.0 + fraction);
    moments.push_back(-1206997509250.0 + fraction);
  }
  for (double moment : moments)
    for (const std::u16string& zone : kWallZones) expect_same_fields(moment, zone);
}

// One step of an add: the field and the amount, and how the calendar is
// left before it.
struct Add {
  size_t field;
  int64_t amount;
  enum Before { Made, Read, Resolved, Pending } before;
};

constexpr size_t kAddedFields[] = {
    5 /* dayofmonth */,
    6 /* dayOfYear */,
    7 /* dayOfWeek */,
    18 /* dowLocal */,
    3 /* weekOfYear */,
    4 /* weekOfMonth */,
    8 /* dayOfWeekInMonth */,
    9 /* AMPM */,
    10 /* hour */,
    11 /* hourofday */,
    12 /* minute */,
    13 /* second */,
    14 /* millisecond */,
    21 /* millisecondsInDay */,
    2 /* month */,
    1 /* year */,
    19 /* extendedYear */,
    17 /* yearWOY */,
    0 /* era */,
};

class WallAdds : public WallFields {
 public:
  int64_t random_amount() {
    static constexpr int64_t kNotable[] = {1,
                                           -1,
                                           2,
                                           7,
                                           -7,
                                           12,
                                           -12,
                                           13,
                                           30,
                                           -31,
                                           365,
                                           -366,
                                           1000,
                                           -100000,
                                           std::numeric_limits<int32_t>::max(),
                                           int64_t{1} << 33};
    return pick(3) ? kNotable[pick(std::size(kNotable))]
                   : std::uniform_int_distribution<int64_t>(-5000, 5000)(random);
  }

  Add random_add() {
    return {kAddedFields[pick(std::size(kAddedFields))], random_amount(), static_cast<Add::Before>(pick(4))};
  }

  // The calendar after the adds, each from the state it asks for, and a read after each.
  std::string added(double moment, std::u16string_view zone, const std::vector<Add>& adds) {
    Value c = full_calendar(moment, zone);
    std::string out;
    for (const Add& add : adds) {
      try {
        switch (add.before) {
          case Add::Made:
            break;
          case Add::Read:
            call(c, u"get", {constant(u"ucal_dayofmonth")});
            break;
          case Add::Resolved:
            call(c, u"set", {constant(u"ucal_minute"), Value::integer(31)});
            call(c, u"time");
            break;
          case Add::Pending:
            call(c, u"set", {constant(u"ucal_dayofmonth"), Value::integer(31)});
            break;
        }
        call(c, u"add", {constant(kFieldConstants[add.field]), Value::integer(add.amount)});
        out += held(c);
        out += std::to_string(call(c, u"get", {constant(kFieldConstants[add.field])}).as_int()) + ";";
      } catch (const Failure& f) {
        out += "failure " + utf8(f.message()) + ";";
      }
    }
    try {
      return out + utf8(state(c));
    } catch (const Failure& f) {
      return out + "failure " + utf8(f.message());
    }
  }

  void expect_same_adds(double moment, std::u16string_view zone, const std::vector<Add>& adds) {
    auto [plain, fast] = both_ways([&] { return added(moment, zone, adds); });
    std::string shown;
    for (const Add& add : adds)
      shown += utf8(kFieldConstants[add.field]) + "+=" + std::to_string(add.amount) + " from state " +
               std::to_string(add.before) + "; ";
    ASSERT_EQ(plain, fast) << "from " << moment << " in " << utf8(zone) << ": " << shown;
  }
};

TEST_F(WallAdds, RandomAddsFromRandomMoments) {
  for (int i = 0; i < 3000; ++i) {
    std::vector<Add> adds(1 + pick(3));
    for (Add& add : adds) add = random_add();
    double moment = pick(2) ? random_moment()
                            : std::floor(std::uniform_real_distribution<double>(kYear1583, 4.1e12)(random));
    expect_same_adds(moment, kWallZones[pick(std::size(kWallZones))], adds);
  }
}

// Adds that start or land beside a change of offset, or on the wall-clock
// times it repeats or skips, by a day, a week, half a day, a month, a year
// and an hour either way.
TEST_F(WallAdds, AddsAcrossEachChangeOfOffset) {
  const double nears[] = {-kDay - 1, -kDay, -kDay + 1, -kHour, -1, 0, 1, kHour, 7 * kDay, -7 * kDay};
  const std::pair<size_t, int64_t> steps[] = {{5, 1}, {5, -1}, {3, 1}, {3, -1}, {9, 1},   {9, -1},
                                              {2, 1}, {2, -1}, {1, 1}, {11, 1}, {11, -1}, {6, 2}};
  for (const std::u16string& zone : kWallZones) {
    for (double change : changes(zone, 946684800000.0, 1893456000000.0)) {  // 2000 to 2030
      double moment = change + nears[pick(std::size(nears))];
      auto [field, amount] = steps[pick(std::size(steps))];
      expect_same_adds(moment, zone, {{field, amount, static_cast<Add::Before>(pick(4))}});
    }
  }
}

// Month and year adds from the last days of months onto shorter months, and
// from the Gregorian change, its first year and past the last year reasoned about.
TEST_F(WallAdds, MonthAndYearAddsFromMonthEndsAndEdges) {
  const double moments[] = {1204243200000.0 + 12 * kHour,  // 2008-02-29 12:00 GMT
                            1206964800000.0,               // 2008-03-31 12:00 GMT
                            1230724800000.0 - kDay,        // 2008-12-30
                            kGregorianChange - kDay,
                            kGregorianChange + 20 * kDay,
                            kYear1583 - kDay,
                            kYear1583 + 30 * kDay,
                            kYear1000001 - 40 * kDay,
                            kYear1000001 + kDay};
  for (double moment : moments) {
    for (size_t field : {size_t{2}, size_t{1}, size_t{19}}) {
      for (int64_t amount : {1, -1, 11, 12, 13, -13, 48, -1200}) {
        for (int before = 0; before < 4; ++before)
          expect_same_adds(moment, kWallZones[pick(std::size(kWallZones))],
                           {{field, amount, static_cast<Add::Before>(before)}});
      }
    }
  }
}

TEST_F(WallAdds, AddsNearEitherEndOfTheRange) {
  const engine::MomentRange& range = engine::moment_range();
  for (int i = 0; i < 500; ++i) {
    double reach = std::uniform_real_distribution<double>(0, pick(2) ? 3 * kYear : 20000 * kYear)(random);
    double moment = std::floor(pick(2) ? range.min + reach : range.max - reach);
    expect_same_adds(moment, kWallZones[pick(std::size(kWallZones))], {random_add(), random_add()});
  }
}

}  // namespace
}  // namespace tivok9::differential_test
