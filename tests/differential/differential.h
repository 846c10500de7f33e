// Each fast path and cache against the plain ICU path: the same work done
// with the engine's switch off and on must leave the same results and the
// same calendar state, observed through the engine's own methods.
#pragma once

#include <gtest/gtest.h>
#include <unicode/basictz.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/fast_paths.h"
#include "tivok9/runtime.h"

namespace tivok9::differential_test {

// Year 1 and year 9999, in ms since 1970.
inline constexpr double kFirstMoment = -62135596800000.0;
inline constexpr double kLastMoment = 253402300799999.0;

inline const std::vector<std::u16string> kZones = {
    u"America/Los_Angeles", u"GMT",          u"Europe/London",     u"Australia/Lord_Howe", u"Asia/Kolkata",
    u"America/St_Johns",    u"Pacific/Apia", u"America/Sao_Paulo",
};

inline constexpr std::array<const char16_t*, 22> kFieldConstants = {
    u"ucal_era",
    u"ucal_year",
    u"ucal_month",
    u"ucal_weekOfYear",
    u"ucal_weekOfMonth",
    u"ucal_dayofmonth",
    u"ucal_dayOfYear",
    u"ucal_dayOfWeek",
    u"ucal_dayOfWeekInMonth",
    u"ucal_AMPM",
    u"ucal_hour",
    u"ucal_hourofday",
    u"ucal_minute",
    u"ucal_second",
    u"ucal_millisecond",
    u"ucal_zoneOffset",
    u"ucal_dstOffset",
    u"ucal_yearWOY",
    u"ucal_dowLocal",
    u"ucal_extendedYear",
    u"ucal_julianDay",
    u"ucal_millisecondsInDay",
};

// The same fields as a date's selectors name them.
inline constexpr std::array<const char16_t*, 22> kDateSelectors = {
    u"era",
    u"year",
    u"month",
    u"weekofyear",
    u"weekofmonth",
    u"dayofmonth",
    u"dayofyear",
    u"dayofweek",
    u"dayofweekinmonth",
    u"ampm",
    u"hourofampm",
    u"hourofday",
    u"minute",
    u"second",
    u"millisecond",
    u"zoneoffset",
    u"dstoffset",
    u"yearwoy",
    u"dowlocal",
    u"extendedyear",
    u"julianday",
    u"millisecondsinday",
};

// Zones whose offset changes back (repeating wall-clock times) and forward
// (skipping them) by an hour, by half an hour, and by a whole day.
inline const std::vector<std::u16string> kChangingZones = {
    u"America/Los_Angeles", u"Europe/London", u"Australia/Lord_Howe", u"America/Sao_Paulo", u"Pacific/Apia",
};

// Wall-clock times, as ms since 1970 read as if in GMT, every ten minutes
// from an hour before to an hour after the wall-clock times each change of
// the zone's offset in 2008 and 2011 repeats or skips.
inline std::vector<double> walls_around_changes(std::u16string_view zone_id) {
  constexpr double kMinute = 60000.0, kHour = 60 * kMinute;
  constexpr double kYears[][2] = {{1199145600000.0, 1230768000000.0}, {1293840000000.0, 1325376000000.0}};
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
      icu::UnicodeString(zone_id.data(), static_cast<int32_t>(zone_id.size()))));
  const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(zone.get());
  std::vector<double> walls;
  auto total = [](const icu::TimeZoneRule* rule) { return rule->getRawOffset() + rule->getDSTSavings(); };
  icu::TimeZoneTransition change;
  for (const auto& year : kYears) {
    for (double at = year[0];
         basic != nullptr && basic->getNextTransition(at, false, change) && change.getTime() < year[1];
         at = change.getTime()) {
      int32_t before = total(change.getFrom()), after = total(change.getTo());
      for (double wall = change.getTime() + std::min(before, after) - kHour;
           wall <= change.getTime() + std::max(before, after) + kHour; wall += 10 * kMinute)
        walls.push_back(wall);
    }
  }
  EXPECT_GE(walls.size(), 2 * 13u) << "no changes of offset for " << utf8(zone_id);
  return walls;
}

// Loads the date module into this process once, for the suites that run
// the whole stack; a second load would be refused as a re-registration.
inline void load_date_module_once() {
  static const Status loaded = [] {
    Interp loader;
    return load_module(loader, TIVOK9_MODULE_PATH);
  }();
  ASSERT_TRUE(loaded.ok()) << utf8(loaded.message);
}

// Runs `work` with the fast paths off, then on, and leaves them on.
template <class Work>
auto both_ways(Work work) {
  engine::set_fast_paths_enabled(false);
  auto plain = work();
  engine::set_fast_paths_enabled(true);
  auto fast = work();
  return std::pair{plain, fast};
}

class Engine {
 public:
  static Value text(std::u16string_view s) { return Value::string(std::u16string(s)); }

  Value call(const Value& target, std::u16string_view name, const Args& args = {}) {
    return in.call_member(target, intern(name), args);
  }
  Value constant(std::u16string_view name) { return in.call_free(intern(name), {}); }

  // A calendar at the moment, in the zone and the locale.
  Value calendar(double moment, std::u16string_view zone, std::string_view locale = "en_US") {
    Value c = in.call_free(intern(u"ucal"), {Value::locale(std::string(locale))});
    call(c, u"settimezone", {text(zone)});
    call(c, u"time=", {Value::decimal(moment)});
    return c;
  }

  // A moment written with the pattern in the zone.
  std::u16string written(double moment, std::u16string_view zone, std::u16string_view pattern) {
    return call(calendar(moment, zone), u"format", {text(pattern), Value::locale("en_US")}).as_string();
  }

  // Everything the calendar shows, read on copies so that nothing resolves
  // in it: its moment and fields as they are, in GMT (fields set but not yet
  // resolved are read in the new zone), and after a later write of the day
  // of week (which ICU resolves by the order the fields were set in). A date
  // is read through its own methods, which shadow the engine's.
  std::u16string state(const Value& c) {
    bool is_date = type_of(c)->name == intern(u"date");
    std::u16string out;
    auto show = [&](const Value& copy) {
      out += utf16(std::to_string(call(copy, is_date ? u"asRaw" : u"time").as_dec())) + u":";
      for (size_t i = 0; i < kFieldConstants.size(); ++i) {
        Value value = is_date ? call(copy, u"get", {Arg(intern(kDateSelectors[i]), Value::boolean(true))})
                              : call(copy, u"get", {constant(kFieldConstants[i])});
        out += utf16(std::to_string(value.as_int())) + u",";
      }
      out += call(copy, is_date ? u"timezone" : u"timeZone").as_string() + u"|";
    };
    show(call(c, u"asCopy"));
    Value in_gmt = call(c, u"asCopy");
    call(in_gmt, is_date ? u"timezone=" : u"settimezone", {text(u"GMT")});
    show(in_gmt);
    Value weekday = call(c, u"asCopy");
    if (is_date)
      call(weekday, u"set", {Arg(intern(u"dayofweek"), Value::integer(4))});
    else
      call(weekday, u"set", {constant(u"ucal_dayOfWeek"), Value::integer(4)});
    show(weekday);
    return out;
  }

  Interp in;
};

class Differential : public ::testing::Test, public Engine {
 public:
  void SetUp() override { pin_now(1206997509250.0); }
  void TearDown() override {
    pin_now(std::nullopt);
    engine::set_fast_paths_enabled(true);
  }

  double random_moment() {
    return std::floor(std::uniform_real_distribution<double>(kFirstMoment, kLastMoment)(random));
  }
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }

  std::mt19937_64 random{20080301};
};

}  // namespace tivok9::differential_test
