// Dates that drop to their moment and setup while resolved, against dates
// that hold their calendar throughout: random runs of the engine's operations
// (all but parse, whose shortcuts the text tests compare), from moments around changes of offset, at both
// ends of the range and anywhere between, with cleared, strict and rezoned dates, compared after each step by
// what the step gave and by everything the date shows.
#include <limits>
#include <thread>

#include "differential.h"
#include "engine/calendar.h"
#include "engine/moment_range.h"
#include "tivok9/failure.h"

namespace tivok9::differential_test {
namespace {

// A custom offset, which no date holds apart from its calendar, among zones
// whose offsets change.
const std::u16string kStepZones[] = {u"America/Los_Angeles", u"Europe/London", u"Australia/Lord_Howe",
                                     u"Pacific/Apia",        u"GMT",           u"GMT+05:30"};

constexpr const char16_t* kPatterns[] = {
    u"yyyy-MM-dd HH:mm:ss.SSS",
    u"EEEE d MMMM y G h:mm a",
    u"w W D F u",
    u"zzzz z O VV V",
    u"YYYY-'W'ww-e",
    u"xxx ZZZZZ",
    u"k K",
};

struct Step {
  enum Kind {
    Set,
    Add,
    Roll,
    Clear,
    SetTime,
    SetZone,
    SetAttribute,
    Format,
    GetAll,
    Copy,
    Compare,
    ReadTime,
    Difference,
    Limits,
    kKinds
  } kind;
  size_t which = 0;  // a field, a zone, an attribute or a pattern
  int64_t value = 0;
};

class CompactDates : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  int64_t random_value() {
    constexpr int64_t kNotable[] = {0,
                                    1,
                                    -1,
                                    12,
                                    13,
                                    29,
                                    31,
                                    32,
                                    100000,
                                    -100001,
                                    5000000,
                                    std::numeric_limits<int32_t>::max(),
                                    std::numeric_limits<int32_t>::min()};
    return pick(3) != 0 ? std::uniform_int_distribution<int64_t>(-40, 40)(random)
                        : kNotable[pick(std::size(kNotable))];
  }

  // A moment around a change of offset in one of the zones, at either end
  // of the range (unless the date is strict), or anywhere.
  double random_start(bool strict) {
    static const std::vector<double> walls = [] {
      std::vector<double> all;
      for (const std::u16string& zone : kChangingZones)
        for (double wall : walls_around_changes(zone)) all.push_back(wall);
      return all;
    }();
    const engine::MomentRange& range = engine::moment_range();
    constexpr double kYear = 365.2425 * 86400000.0;
    switch (pick(strict ? 2 : 3)) {
      case 0:
        return walls[pick(walls.size())] - 3600000.0 * static_cast<double>(pick(14));
      case 2: {
        double reach = std::floor(std::uniform_real_distribution<double>(0, 3 * kYear)(random));
        return pick(2) ? range.min + reach : range.max - reach;
      }
      default:
        return random_moment();
    }
  }

  // A step for a date that stays strict or lenient throughout. A strict date
  // changes its fields by add and roll alone, which keep them valid: set and
  // clear on one are the field shortcuts' to answer, and their tests'.
  Step random_step(bool strict) {
    auto kind = static_cast<Step::Kind>(pick(Step::kKinds));
    if (strict && (kind == Step::Set || kind == Step::Clear)) kind = Step::Add;
    switch (kind) {
      case Step::Set:
      case Step::Add:
      case Step::Roll:
        return {kind, pick(kFieldConstants.size()), random_value()};
      case Step::Clear:
      case Step::Difference:
      case Step::Limits:
        return {kind, pick(kFieldConstants.size())};
      case Step::SetTime:
        return {kind, 0, static_cast<int64_t>(random_start(strict))};
      case Step::SetZone:
        return {kind, pick(std::size(kStepZones))};
      case Step::SetAttribute: {
        static constexpr int64_t kMost[] = {1, 7, 7, 1, 2};
        size_t attribute = pick(std::size(kMost));
        if (attribute == UCAL_LENIENT) return {kind, attribute, strict ? 0 : 1};
        int64_t least = attribute == 1 || attribute == 2 ? 1 : 0;
        return {kind, attribute,
                least + static_cast<int64_t>(pick(static_cast<size_t>(kMost[attribute] - least + 1)))};
      }
      case Step::Format:
        return {kind, pick(std::size(kPatterns))};
      default:
        return {kind};
    }
  }

  // What the step gave; `c` may become a copy of itself.
  std::string apply(Value& c, const Value& other, const Step& step) {
    auto field = [&] { return constant(kFieldConstants[step.which]); };
    auto en_us = Value::locale("en_US");
    switch (step.kind) {
      case Step::Set:
        call(c, u"set", {field(), Value::integer(step.value)});
        return "set";
      case Step::Add:
        call(c, u"add", {field(), Value::integer(step.value)});
        return "add";
      case Step::Roll:
        call(c, u"roll", {field(), Value::integer(step.value)});
        return "roll";
      case Step::Clear:
        call(c, u"clear", {field()});
        return "clear";
      case Step::SetTime:
        call(c, u"time=", {Value::decimal(static_cast<double>(step.value))});
        return "time=";
      case Step::SetZone:
        call(c, u"settimezone", {text(kStepZones[step.which])});
        return "zone";
      case Step::SetAttribute:
        call(c, u"setattr", {Value::integer(static_cast<int64_t>(step.which)), Value::integer(step.value)});
        return "setattr";
      case Step::Format:
        return utf8(call(c, u"format", {text(kPatterns[step.which]), en_us}).as_string());
      case Step::GetAll: {
        std::string out;
        for (const char16_t* name : kFieldConstants)
          out += std::to_string(call(c, u"get", {constant(name)}).as_int()) + ",";
        for (int64_t attribute = 0; attribute < 5; ++attribute)
          out += std::to_string(call(c, u"getattr", {Value::integer(attribute)}).as_int()) + ",";
        return out + (call(c, u"inDaylightTime").as_bool() ? "daylight " : "standard ") +
               utf8(call(c, u"timeZone").as_string());
      }
      case Step::Copy:
        c = call(c, u"asCopy");
        return "copy";
      case Step::Compare:
        return std::to_string(call(c, u"oncompare", {other}).as_int()) + " " +
               std::to_string(call(other, u"oncompare", {c}).as_int());
      case Step::ReadTime:
        return std::to_string(call(c, u"time").as_dec());
      case Step::Difference:
        return std::to_string(call(c, u"difference", {Value::decimal(1206997509250.0), field()}).as_int());
      case Step::Limits:
        return std::to_string(call(c, u"min", {field()}).as_int()) + ".." +
               std::to_string(call(c, u"max", {field()}).as_int());
      case Step::kKinds:
        break;
    }
    return "";
  }

  // The step's result and then everything the date shows, or the failure.
  std::string step_and_state(Value& c, const Value& other, const Step& step) {
    std::string out;
    try {
      out = apply(c, other, step);
    } catch (const Failure& f) {
      out = "failure " + std::to_string(f.code()) + " " + utf8(f.message());
    }
    try {
      return out + " | " + utf8(state(c));
    } catch (const Failure& f) {  // the later write of the day of week can leave the range
      return out + " | failure " + utf8(f.message());
    }
  }

  static std::string shown(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& step : steps)
      out += std::to_string(step.kind) + ":" + std::to_string(step.which) + "=" + std::to_string(step.value) +
             " ";
    return out;
  }
};

TEST_F(CompactDates, RandomRunsOfEveryOperationAsDatesThatHoldTheirCalendar) {
  size_t compact_steps = 0, steps_taken = 0;
  for (int run = 0; run < 600; ++run) {
    std::u16string zone = kStepZones[pick(std::size(kStepZones))];
    bool strict = pick(3) == 0;
    double start = random_start(strict);
    // The date and another to compare it with, made and run once each way.
    auto make = [&] {
      Value c = calendar(start, zone);
      if (strict) call(c, u"setattr", {Value::integer(UCAL_LENIENT), Value::integer(0)});
      return std::pair{c, calendar(1206997509250.0, u"Europe/London")};
    };
    engine::set_fast_paths_enabled(false);
    auto [plain, plain_other] = make();
    engine::set_fast_paths_enabled(true);
    auto [fast, fast_other] = make();
    std::vector<Step> steps;
    for (int i = 0; i < 12; ++i) {
      steps.push_back(random_step(strict));
      engine::set_fast_paths_enabled(false);
      std::string held = step_and_state(plain, plain_other, steps.back());
      ASSERT_FALSE(engine::calendar_of(plain).is_compact())
          << "with the shortcuts off a date keeps its calendar";
      engine::set_fast_paths_enabled(true);
      std::string compact = step_and_state(fast, fast_other, steps.back());
      compact_steps += engine::calendar_of(fast).is_compact();
      ++steps_taken;
      ASSERT_EQ(held, compact) << "from " << start << " in " << utf8(zone) << (strict ? ", strict" : "")
                               << ": " << shown(steps);
    }
  }
  // Most steps leave the date resolved, and so compact; the rest keep a write pending.
  EXPECT_GT(compact_steps, steps_taken / 3) << compact_steps << " of " << steps_taken;
}

// A date let go while its calendar holds something pending (here a field
// cleared) gives that calendar to the pool with nothing of it left: a date
// at the same moment, which the pool would hand it to as it stands, reads
// as it did.
TEST_F(CompactDates, ACalendarLetGoKeepsNothingOfItsDate) {
  auto [plain, fast] = both_ways([&] {
    Value kept = calendar(1206997509250.0, u"Europe/London");
    call(kept, u"set", {constant(u"ucal_hourofday"), Value::integer(9)});
    call(kept, u"get", {constant(u"ucal_month")});  // resolved from the write
    {
      Value copy = call(kept, u"asCopy");  // takes the calendar kept gave back
      call(copy, u"clear", {constant(u"ucal_year")});
    }
    return utf8(state(kept));
  });
  EXPECT_EQ(plain, fast);
}

// A date made compact on one thread is taken up by others, each giving its
// calendar back to its own pool and answering from its own zones, and a date
// with a write pending is resolved on another thread than the one it was
// made on; under ThreadSanitizer nothing they share may race.
TEST_F(CompactDates, ThreadsWorkOnDatesMadeCompactElsewhere) {
  engine::set_fast_paths_enabled(true);
  std::vector<Value> made;
  for (const std::u16string& zone : kStepZones)
    if (zone != u"GMT+05:30") made.push_back(calendar(1206997509250.0, zone));
  std::vector<std::string> expected;
  auto work = [&](const Value& date, Engine& engine) {
    Value c = engine.call(date, u"asCopy");
    engine.call(c, u"add", {engine.constant(u"ucal_hour"), Value::integer(5000)});
    std::string out =
        utf8(engine.call(c, u"format", {text(u"yyyy-MM-dd HH:mm zzzz"), Value::locale("en_US")}).as_string());
    engine.call(c, u"settimezone", {text(u"Asia/Kolkata")});
    return out + utf8(engine.state(c));
  };
  for (const Value& date : made) expected.push_back(work(date, *this));
  for (const Value& date : made) ASSERT_TRUE(engine::calendar_of(date).is_compact());
  auto resolve = [](const Value& date, Engine& engine) {
    return std::to_string(engine.call(date, u"get", {engine.constant(u"ucal_month")}).as_int()) +
           utf8(engine.state(date));
  };
  std::vector<Value> pending;
  std::vector<std::string> expected_pending;
  for (size_t t = 0; t < 8; ++t) {
    Value twin = calendar(1206997509250.0 + static_cast<double>(t) * 86400000.0, kStepZones[t % 5]);
    call(twin, u"set", {constant(u"ucal_dayofmonth"), Value::integer(40)});
    pending.push_back(call(twin, u"asCopy"));
    ASSERT_FALSE(engine::calendar_of(pending.back()).is_compact()) << "a date with a write pending holds it";
    expected_pending.push_back(resolve(twin, *this));
  }
  std::vector<std::string> mismatches(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < mismatches.size(); ++t) {
    threads.emplace_back([&, t] {
      Engine own;
      if (std::string got = resolve(pending[t], own); got != expected_pending[t])
        mismatches[t] = got + " against " + expected_pending[t];
      for (int round = 0; round < 30 && mismatches[t].empty(); ++round) {
        size_t which = (t + static_cast<size_t>(round)) % made.size();
        std::string got = work(made[which], own);
        if (got != expected[which]) mismatches[t] = got + " against " + expected[which];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& mismatch : mismatches) EXPECT_EQ(mismatch, "");
}

}  // namespace
}  // namespace tivok9::differential_test
