// Eight threads at once, each with its own Interp, its own default format
// and its own default hour, create, parse, format, shift and compare dates
// through the runtime's call API; every result must be what the same work
// gives when done alone on one thread first. Shared state (tags, types, the
// module's constants) is read by all of them; caches and thread variables
// must stay each thread's own.
#include <gtest/gtest.h>

#include <iostream>
#include <latch>
#include <thread>
#include <vector>

#include "date_calls.h"

namespace stress {
namespace {

struct ThreadSettings {
  std::u16string_view default_format;  // __date_format__: legacy codes and patterns
  int64_t default_hour;                // __date_defhour__
  std::u16string_view zone;            // each date is moved to it part way
};

constexpr ThreadSettings kSettings[] = {
    {u"%Y-%m-%d %H:%M:%S", 0, u"America/Los_Angeles"},
    {u"MM/dd/yyyy hh:mm a", 6, u"Asia/Tokyo"},
    {u"%D %T", 12, u"Europe/Paris"},
    {u"EEE, d MMM yyyy HH:mm:ss Z", 18, u"GMT"},
    {u"yyyyMMdd'T'HHmmss", 23, u"Australia/Lord_Howe"},
    {u"%A, %B %-d, %Y %r", 3, u"Asia/Kathmandu"},
    {u"dd.MM.yyyy HH:mm", 9, u"America/Sao_Paulo"},
    {u"%q", 15, u"Pacific/Chatham"},
};
constexpr int kThreads = std::size(kSettings);
constexpr int kRounds = 80;

std::u16string two(int n) { return tivok9::utf16((n < 10 ? "0" : "") + std::to_string(n)); }
std::u16string num(long n) { return tivok9::utf16(std::to_string(n)); }

// The texts of one round: at least one for every row of the string
// constructor's candidate table (dashes and colons, slashes and colons,
// dashes, slashes, colons alone, neither), a trailing Z, a zone designator,
// and an explicit -format.
struct Texts {
  std::vector<std::u16string> detected;
  std::u16string with_format;
};

Texts texts_of_round(int round) {
  int year = 1990 + round % 40, month = 1 + round % 12, day = 1 + round % 28;
  int hour = round % 24, minute = (7 * round) % 60, second = (13 * round) % 60;
  std::u16string date_dashed = num(year) + u"-" + two(month) + u"-" + two(day);
  std::u16string date_slashed = two(month) + u"/" + two(day) + u"/" + num(year);
  std::u16string time = two(hour) + u":" + two(minute) + u":" + two(second);
  std::u16string half_day_time = two(hour % 12 == 0 ? 12 : hour % 12) + u":" + two(minute) + u":" + two(second) +
                                 (hour < 12 ? u" AM" : u" PM");
  const char16_t* months[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  return {{
              date_dashed + u" " + time,                                             // row 1
              date_dashed + u"T" + time + u"Z",                                      // row 1, GMT
              date_dashed + u" " + time + u" PST",                                   // row 1, zone
              date_slashed + u" " + half_day_time,                                   // row 2
              date_dashed,                                                           // row 3
              date_slashed,                                                          // row 4
              two(hour) + u":" + two(minute),                                        // row 5
              num(day) + u" " + months[month - 1] + u" " + num(year) + u" " + time + u" +0530",  // row 5
              num(year) + two(month) + two(day) + two(hour) + two(minute) + two(second),         // row 6
              u"no date at all",                                                     // no row reads it
          },
          two(day) + u"." + two(month) + u"." + num(year) + u" " + two(hour) + u":" + two(minute)};
}

// Everything one date goes through, each result appended to the log.
void work_on(DateCalls& calls, const Value& d, int round, const ThreadSettings& settings, std::u16string& log) {
  auto note = [&](const Value& v) { log += calls.text(v) + u"|"; };
  auto pattern = [](std::u16string_view p) { return DateCalls::str(p); };
  note(calls.member(d, u"format"));
  note(calls.member(d, u"format", {pattern(u"")}));
  note(calls.member(d, u"asRaw"));
  note(calls.member(d, u"month", {DateCalls::keyword(u"long", Value::boolean(true))}));
  calls.member(d, u"timezone=", {DateCalls::str(settings.zone)});
  note(calls.member(d, u"format", {pattern(u"yyyy-MM-dd HH:mm:ss zzzz")}));
  calls.member(d, u"add", {DateCalls::keyword(u"day", Value::integer(round % 40)),
                           DateCalls::keyword(u"hour", Value::integer(round % 5))});
  calls.member(d, u"subtract", {Value::integer(90 + round)});
  calls.member(d, u"roll", {DateCalls::keyword(u"minute", Value::integer(round % 90))});
  calls.member(d, u"set", {DateCalls::keyword(u"second", Value::integer(round % 61))});
  note(calls.member(d, u"format", {pattern(u"%Q %T %z")}));
  note(calls.member(d, u"dayOfWeek"));
  Value later = calls.member(d, u"+", {Value::integer(3600 * (round % 50))});
  note(calls.member(later, u"format", {pattern(u"")}));
  Value copy = calls.date({d});
  note(Value::boolean(calls.compare(d, later) < 0));
  note(Value::boolean(calls.compare(copy, d) == 0));
  note(calls.member(d, u"difference", {later, DateCalls::keyword(u"hour", Value::boolean(true))}));
  note(calls.member(later, u"-", {d}));
  note(calls.member(d, u"businessDaysBetween", {later}));
  log += u"\n";
}

// The whole workload under one thread's settings; its log of results.
std::u16string run_rounds(DateCalls& calls, const ThreadSettings& settings) {
  tivok9::threadvar_set(tivok9::intern(u"__date_format__"), DateCalls::str(settings.default_format));
  tivok9::threadvar_set(tivok9::intern(u"__date_defhour__"), Value::integer(settings.default_hour));
  std::u16string log;
  for (int round = 0; round < kRounds; ++round) {
    Texts texts = texts_of_round(round);
    for (const std::u16string& text : texts.detected) {
      try {
        work_on(calls, calls.date({DateCalls::str(text)}), round, settings, log);
      } catch (const tivok9::Failure& failure) {
        log += describe(failure) + u"\n";
      }
    }
    Value explicit_format = calls.date({DateCalls::str(texts.with_format),
                                        DateCalls::keyword(u"format", DateCalls::str(u"dd.MM.yyyy HH:mm"))});
    work_on(calls, explicit_format, round, settings, log);
  }
  return log;
}

// The first line where two logs part, for the failure message.
std::string first_difference(const std::u16string& expected, const std::u16string& actual) {
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  size_t line_start = expected.rfind(u'\n', at == 0 ? 0 : at - 1);
  line_start = line_start == std::u16string::npos ? 0 : line_start + 1;
  auto line_of = [&](const std::u16string& log) { return tivok9::utf8(log.substr(line_start, log.find(u'\n', line_start) - line_start)); };
  return "expected: " + line_of(expected) + "\n  actual: " + line_of(actual);
}

TEST(DateThreads, EachThreadGetsWhatItsWorkGivesAlone) {
  std::vector<std::u16string> expected(kThreads);
  long calls_alone = 0;
  for (int t = 0; t < kThreads; ++t) {
    std::thread([&, t] {
      DateCalls calls;
      expected[t] = run_rounds(calls, kSettings[t]);
      calls_alone += calls.calls();
    }).join();
  }
  for (int t = 1; t < kThreads; ++t) ASSERT_NE(expected[t], expected[0]) << "the settings of thread " << t << " change nothing";

  std::vector<std::u16string> actual(kThreads);
  std::vector<long> calls_made(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      DateCalls calls;
      start.arrive_and_wait();  // all at once
      actual[t] = run_rounds(calls, kSettings[t]);
      calls_made[t] = calls.calls();
    });
  }
  for (std::thread& thread : threads) thread.join();

  long checked = 0;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(actual[t] == expected[t]) << "thread " << t << " " << first_difference(expected[t], actual[t]);
    checked += calls_made[t];
  }
  EXPECT_EQ(checked, calls_alone);
  std::cout << kThreads << " threads x " << checked / kThreads << " calls each checked against one thread alone\n";
}

// A thread that ends with dates holding their calendars in its variables
// lets them go after its pool of calendars, or before it where the pool was
// made first: the dates close their calendars, or give them to the pool that
// then closes them, and none reaches the pool once it is gone (which
// AddressSanitizer would report).
TEST(DateThreads, DatesHeldAsTheirThreadEndsLetTheirCalendarsGo) {
  for (bool pool_first : {false, true}) {
    std::thread([pool_first] {
      DateCalls calls;
      if (pool_first) calls.member(calls.date({}), u"day");            // reads a field: the pool is made
      Value held = calls.date({DateCalls::str(u"2008-03-01 12:30")});  // keeps the fields the parse wrote
      Value pending = calls.date({});
      calls.member(pending, u"day=", {Value::integer(40)});
      tivok9::threadvar_set(tivok9::intern(u"t_held_date"), held);
      tivok9::threadvar_set(tivok9::intern(u"t_pending_date"), pending);
      // Read on a copy, which leaves the date holding its calendar.
      EXPECT_EQ(calls.format(calls.member(held, u"asCopy"), u"yyyy-MM-dd HH:mm"), u"2008-03-01 12:30");
    }).join();
  }
}

}  // namespace
}  // namespace stress
