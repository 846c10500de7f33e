// Calendars whose zone is a SharedZone against calendars with ICU's own zone:
// fields at random moments from year 1 to 9999, add and roll across
// daylight-saving changes, wall-clock times in gaps and overlaps under every
// wall-time option, every zone pattern letter, the zone queries of ICU's C
// API, and the same work from eight threads on the same shared zones.
#include "engine/shared_zone.h"

#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucal.h>

#include <memory>
#include <thread>

#include "differential.h"
#include "engine/calendar.h"

namespace tivok9::differential_test {
namespace {

constexpr double kMinute = 60000.0;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;

const std::vector<const char16_t*> kSharedZoneIds = {
    u"America/Los_Angeles", u"Europe/London", u"Australia/Lord_Howe", u"Asia/Tokyo",
    u"Pacific/Apia",        u"GMT",           u"GMT-08:00",           u"US/Pacific",
};

constexpr UCalendarDateFields kShiftedFields[] = {
    UCAL_YEAR,        UCAL_MONTH,       UCAL_WEEK_OF_YEAR, UCAL_WEEK_OF_MONTH, UCAL_DATE,
    UCAL_DAY_OF_YEAR, UCAL_DAY_OF_WEEK, UCAL_AM_PM,        UCAL_HOUR,          UCAL_HOUR_OF_DAY,
    UCAL_MINUTE,      UCAL_SECOND,      UCAL_MILLISECOND,
};

constexpr const char* kLocales[] = {"en_US", "de_DE", "ja_JP", "fr_CA", "en_AU", "sm_WS"};

// Every letter ICU formats a zone with, at every length it knows.
const char16_t* const kZonePattern =
    u"yyyy-MM-dd HH:mm:ss.SSS G|z|zz|zzz|zzzz|Z|ZZ|ZZZ|ZZZZ|ZZZZZ|O|OOOO|v|vvvv|V|VV|VVV|VVVV|"
    u"X|XX|XXX|XXXX|XXXXX|x|xx|xxx|xxxx|xxxxx";
// The same but for the short zone ID, which ICU writes for its own zone
// class alone: the engine formats that one with a zone of the calendar's own.
const char16_t* const kSharedZonePattern =
    u"yyyy-MM-dd HH:mm:ss.SSS G|z|zz|zzz|zzzz|Z|ZZ|ZZZ|ZZZZ|ZZZZZ|O|OOOO|v|vvvv|VV|VVV|VVVV|"
    u"X|XX|XXX|XXXX|XXXXX|x|xx|xxx|xxxx|xxxxx";

UCalendar* as_ucal(icu::Calendar& calendar) { return reinterpret_cast<UCalendar*>(&calendar); }

// Two copies of one calendar: one with ICU's own zone, one with the zone
// shared as the engine shares it.
struct CalendarPair {
  std::unique_ptr<icu::Calendar> own;
  std::unique_ptr<icu::Calendar> shared;

  CalendarPair(const CalendarPair& other) : own(other.own->clone()), shared(other.shared->clone()) {}
  explicit CalendarPair(const char16_t* zone, const char* locale = "en_US") {
    UErrorCode status = U_ZERO_ERROR;
    own = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone(zone), icu::Locale(locale),
                                                   status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    shared.reset(own->clone());
    engine::share_zone(as_ucal(*shared));
  }

  template <class Step>
  void both(Step step) {
    step(*own);
    step(*shared);
  }
};

bool is_shared(const icu::Calendar& calendar) {
  return dynamic_cast<const engine::SharedZone*>(&calendar.getTimeZone()) != nullptr;
}

// Everything a calendar resolves to, and the error on the way if any.
std::string resolved(icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  std::string out = std::to_string(calendar.getTime(status)) + ":";
  for (int field = 0; field < UCAL_FIELD_COUNT; ++field) {
    out += std::to_string(calendar.get(static_cast<UCalendarDateFields>(field), status)) + ",";
  }
  out += calendar.inDaylightTime(status) ? "daylight " : "standard ";
  return out + u_errorName(status);
}

std::string formatted(icu::Calendar& calendar, const icu::SimpleDateFormat& format) {
  icu::UnicodeString text;
  icu::FieldPosition position;
  format.format(calendar, text, position);
  std::string out;
  return text.toUTF8String(out);
}

// Transitions of the zone from several starting years: the first recorded
// ones, those of the last century, and those of the rules for years to come.
std::vector<icu::TimeZoneTransition> transitions_of(const char16_t* zone_id) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(zone_id));
  auto* basic = dynamic_cast<icu::BasicTimeZone*>(zone.get());
  std::vector<icu::TimeZoneTransition> found;
  if (basic == nullptr) return found;
  for (double year : {1800.0, 1940.0, 2000.0, 2011.0, 2030.0, 2500.0, 9000.0}) {
    UDate from = (year - 1970) * 365.2425 * kDay;
    icu::TimeZoneTransition transition;
    for (int i = 0; i < 6 && basic->getNextTransition(from, false, transition); ++i) {
      found.push_back(transition);
      from = transition.getTime();
    }
  }
  return found;
}

int32_t total_offset(const icu::TimeZoneRule* rule) { return rule->getRawOffset() + rule->getDSTSavings(); }

class SharedZone : public Differential {
 public:
  // Each zone's pair of calendars set to `count` random moments from year 1
  // to 9999, `check` looking at the pair after each; the first fatal
  // failure stops the walk.
  template <class Check>
  void at_random_moments(int count, Check check) {
    for (const char16_t* zone : kSharedZoneIds) {
      CalendarPair pair(zone);
      for (int i = 0; i < count; ++i) {
        double moment = random_moment();
        UErrorCode status = U_ZERO_ERROR;
        pair.both([&](icu::Calendar& c) { c.setTime(moment, status); });
        check(pair, zone, moment);
        if (HasFatalFailure()) return;
      }
    }
  }
};

TEST_F(SharedZone, EveryFieldAtRandomMomentsFromYearOneTo9999) {
  at_random_moments(2000, [&](CalendarPair& pair, const char16_t* zone, double moment) {
    ASSERT_EQ(resolved(*pair.own), resolved(*pair.shared)) << utf8(zone) << " at " << moment;
  });
}

TEST_F(SharedZone, AddAndRollAcrossDaylightSavingChanges) {
  for (const char16_t* zone : kSharedZoneIds) {
    CalendarPair pair(zone);
    for (const icu::TimeZoneTransition& transition : transitions_of(zone)) {
      for (double step = -6; step <= 6; ++step) {
        double moment = transition.getTime() + step * 30 * kMinute;
        for (UCalendarDateFields field : kShiftedFields) {
          for (int32_t amount : {-25, -1, 1, 2, 48}) {
            for (bool roll : {false, true}) {
              UErrorCode status = U_ZERO_ERROR;
              pair.both([&](icu::Calendar& c) {
                c.setTime(moment, status);
                roll ? c.roll(field, amount, status) : c.add(field, amount, status);
              });
              ASSERT_EQ(resolved(*pair.own), resolved(*pair.shared))
                  << utf8(zone) << (roll ? " roll " : " add ") << field << " by " << amount << " from "
                  << moment;
            }
          }
        }
      }
    }
  }
}

// ICU reads a wall-clock time in a gap or an overlap by the calendar's
// options, from the zone's transitions.
TEST_F(SharedZone, WallClockTimesInGapsAndOverlapsUnderEveryOption) {
  UErrorCode made = U_ZERO_ERROR;
  icu::GregorianCalendar gmt(icu::TimeZone::createTimeZone(u"GMT"), icu::Locale("en_US"), made);
  for (const char16_t* zone : kSharedZoneIds) {
    CalendarPair pair(zone);
    for (const icu::TimeZoneTransition& transition : transitions_of(zone)) {
      double from_wall = transition.getTime() +
                         std::min(total_offset(transition.getFrom()), total_offset(transition.getTo()));
      double to_wall = transition.getTime() +
                       std::max(total_offset(transition.getFrom()), total_offset(transition.getTo()));
      for (double wall = from_wall - 2 * kHour; wall <= to_wall + 2 * kHour; wall += 15 * kMinute) {
        UErrorCode status = U_ZERO_ERROR;
        gmt.setTime(wall, status);
        for (UCalendarWallTimeOption repeated : {UCAL_WALLTIME_FIRST, UCAL_WALLTIME_LAST}) {
          for (UCalendarWallTimeOption skipped :
               {UCAL_WALLTIME_FIRST, UCAL_WALLTIME_LAST, UCAL_WALLTIME_NEXT_VALID}) {
            for (bool lenient : {true, false}) {
              pair.both([&](icu::Calendar& c) {
                c.setRepeatedWallTimeOption(repeated);
                c.setSkippedWallTimeOption(skipped);
                c.setLenient(lenient);
                c.clear();
                c.set(gmt.get(UCAL_EXTENDED_YEAR, status), gmt.get(UCAL_MONTH, status),
                      gmt.get(UCAL_DATE, status), gmt.get(UCAL_HOUR_OF_DAY, status),
                      gmt.get(UCAL_MINUTE, status), 0);
              });
              ASSERT_EQ(resolved(*pair.own), resolved(*pair.shared))
                  << utf8(zone) << " wall " << wall << " repeated " << repeated << " skipped " << skipped
                  << (lenient ? " lenient" : " strict");
            }
          }
        }
      }
    }
  }
}

TEST_F(SharedZone, EveryZonePatternLetterInSeveralLocales) {
  for (const char* locale : kLocales) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(kSharedZonePattern), icu::Locale(locale), status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    for (const char16_t* zone : kSharedZoneIds) {
      CalendarPair pair(zone, locale);
      std::vector<double> moments;
      for (int i = 0; i < 200; ++i) moments.push_back(random_moment());
      // Generic names look for daylight saving within half a year either way.
      for (const icu::TimeZoneTransition& transition : transitions_of(zone)) {
        for (double days : {-200.0, -150.0, -1.0, 0.0, 1.0, 150.0, 200.0})
          moments.push_back(transition.getTime() + days * kDay);
      }
      for (double moment : moments) {
        pair.both([&](icu::Calendar& c) { c.setTime(moment, status); });
        ASSERT_EQ(formatted(*pair.own, format), formatted(*pair.shared, format))
            << utf8(zone) << " in " << locale << " at " << moment;
      }
    }
  }
}

TEST_F(SharedZone, ZoneQueriesOfTheCApi) {
  constexpr UTimeZoneTransitionType kTransitionTypes[] = {
      UCAL_TZ_TRANSITION_NEXT, UCAL_TZ_TRANSITION_NEXT_INCLUSIVE, UCAL_TZ_TRANSITION_PREVIOUS,
      UCAL_TZ_TRANSITION_PREVIOUS_INCLUSIVE};
  auto queries = [&](UCalendar* calendar) {
    UErrorCode status = U_ZERO_ERROR;
    UChar id[64];
    int32_t length = ucal_getTimeZoneID(calendar, id, 64, &status);
    std::string out = utf8(std::u16string_view(id, static_cast<size_t>(length))) + " ";
    out += ucal_inDaylightTime(calendar, &status) ? "daylight " : "standard ";
    for (UTimeZoneTransitionType type : kTransitionTypes) {
      UDate transition = 0;
      out += ucal_getTimeZoneTransitionDate(calendar, type, &transition, &status) ? std::to_string(transition)
                                                                                  : "none";
      out += " ";
    }
    const icu::TimeZone& zone = reinterpret_cast<icu::Calendar*>(calendar)->getTimeZone();
    out += std::to_string(zone.getDSTSavings()) + " " + std::to_string(zone.getRawOffset()) + " ";
    out += zone.useDaylightTime() ? "uses daylight " : "no daylight ";
    if (auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone)) {
      out += std::to_string(basic->countTransitionRules(status)) + " rules ";
    }
    return out + u_errorName(status);
  };
  at_random_moments(300, [&](CalendarPair& pair, const char16_t* zone, double moment) {
    ASSERT_EQ(queries(as_ucal(*pair.own)), queries(as_ucal(*pair.shared))) << utf8(zone) << " at " << moment;
  });
  // Two calendars compare alike whether both have shared zones or both ICU's own.
  for (const char16_t* a : kSharedZoneIds) {
    for (const char16_t* b : kSharedZoneIds) {
      CalendarPair first(a), second(b);
      EXPECT_EQ(ucal_equivalentTo(as_ucal(*first.own), as_ucal(*second.own)),
                ucal_equivalentTo(as_ucal(*first.shared), as_ucal(*second.shared)))
          << utf8(a) << " " << utf8(b);
      EXPECT_EQ(*first.own == *second.own, *first.shared == *second.shared) << utf8(a) << " " << utf8(b);
      EXPECT_EQ(first.own->getTimeZone().hasSameRules(second.own->getTimeZone()),
                first.shared->getTimeZone().hasSameRules(second.shared->getTimeZone()))
          << utf8(a) << " " << utf8(b);
    }
  }
}

TEST_F(SharedZone, ZonesFromZoneDataAreSharedAndCustomOffsetsCloned) {
  for (const char16_t* zone : kSharedZoneIds) {
    CalendarPair pair(zone);
    EXPECT_EQ(is_shared(*pair.shared), std::u16string_view(zone) != u"GMT-08:00") << utf8(zone);
    std::unique_ptr<icu::Calendar> copy(pair.shared->clone());
    if (is_shared(*pair.shared)) {
      EXPECT_EQ(&dynamic_cast<const engine::SharedZone&>(copy->getTimeZone()).shared(),
                &dynamic_cast<const engine::SharedZone&>(pair.shared->getTimeZone()).shared());
    }
  }
}

TEST_F(SharedZone, SettingTheRawOffsetLeavesTheSharedZoneAlone) {
  auto zone = std::make_shared<icu::SimpleTimeZone>(9 * 3600000, u"Test/Nine");
  engine::SharedZone handle(zone);
  std::unique_ptr<engine::SharedZone> copy(handle.clone());
  copy->setRawOffset(3 * 3600000);
  EXPECT_EQ(copy->getRawOffset(), 3 * 3600000);
  EXPECT_EQ(handle.getRawOffset(), 9 * 3600000);
  EXPECT_EQ(zone->getRawOffset(), 9 * 3600000);
  EXPECT_EQ(&handle.shared(), zone.get());
}

// Calendars the engine makes and rezones carry shared zones only while the
// fast paths are on, and read the same through the engine either way.
TEST_F(SharedZone, EngineCalendarsReadAlikeWithAndWithoutSharing) {
  for (const char16_t* zone : kSharedZoneIds) {
    for (int i = 0; i < 20; ++i) {
      double moment = random_moment();
      const char16_t* other = kSharedZoneIds[pick(kSharedZoneIds.size())];
      auto hours = static_cast<int64_t>(pick(48));
      auto [plain, fast] = both_ways([&] {
        Value c = calendar(moment, other);
        call(c, u"settimezone", {text(zone)});
        bool shared = is_shared(*reinterpret_cast<icu::Calendar*>(engine::calendar_of(c).get()));
        call(c, u"add", {constant(u"ucal_hour"), Value::integer(hours)});
        return std::pair{
            shared,
            state(c) +
                call(c, u"format", {text(kZonePattern), Value::locale(std::string("en_US"))}).as_string()};
      });
      EXPECT_FALSE(plain.first);
      EXPECT_EQ(fast.first, std::u16string_view(zone) != u"GMT-08:00") << utf8(zone);
      ASSERT_EQ(utf8(plain.second), utf8(fast.second))
          << utf8(zone) << " from " << utf8(other) << " at " << moment;
    }
  }
}

// Each thread copies calendars whose zones the main thread shares and works
// on them at once, against calendars of its own with ICU's own zones.
// Calendars made on one thread and copied on eight others, all at once.
// ICU's zones build their rules lazily and crash when two threads query one
// at the same moment, so each thread must query a zone of its own.
TEST_F(SharedZone, EightThreadsWorkOnTheSameSharedZones) {
  std::vector<CalendarPair> made;
  for (const char16_t* zone : kSharedZoneIds) made.emplace_back(zone);
  // The zone a shared calendar queries on the running thread; null for a
  // custom offset, which is never shared.
  auto zone_queried = [](const CalendarPair& pair) -> const icu::BasicTimeZone* {
    const auto* handle = dynamic_cast<const engine::SharedZone*>(&pair.shared->getTimeZone());
    return handle != nullptr ? &handle->shared() : nullptr;
  };
  std::vector<const icu::BasicTimeZone*> main_thread_zones;
  for (const CalendarPair& pair : made) main_thread_zones.push_back(zone_queried(pair));
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString(kSharedZonePattern), icu::Locale("en_US"), status);
  ASSERT_TRUE(U_SUCCESS(status));
  std::vector<std::string> mismatches(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937_64 own_random(static_cast<uint64_t>(t));
      std::unique_ptr<icu::SimpleDateFormat> own_format(format.clone());
      for (int i = 0; i < 400 && mismatches[t].empty(); ++i) {
        size_t which = own_random() % made.size();
        CalendarPair pair(made[which]);
        if (zone_queried(pair) != nullptr && zone_queried(pair) == main_thread_zones[which])
          mismatches[t] = "queried the main thread's zone";
        double moment =
            std::floor(std::uniform_real_distribution<double>(kFirstMoment, kLastMoment)(own_random));
        auto hours = static_cast<int32_t>(own_random() % 5000);
        UErrorCode thread_status = U_ZERO_ERROR;
        pair.both([&](icu::Calendar& c) {
          c.setTime(moment, thread_status);
          c.add(UCAL_HOUR, hours, thread_status);
        });
        std::string own = resolved(*pair.own) + formatted(*pair.own, *own_format);
        std::string shared = resolved(*pair.shared) + formatted(*pair.shared, *own_format);
        if (own != shared) mismatches[t] = own + " against " + shared;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& mismatch : mismatches) EXPECT_EQ(mismatch, "");
}

}  // namespace
}  // namespace tivok9::differential_test
