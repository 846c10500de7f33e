// Clears and the resolution of fields just read, against the plain path:
// chains of clears (one field, or the principal fields as a date clears
// them), writes, parses of numeric texts, zone and leniency changes and
// reads, from moments across centuries, with texts near the offset changes
// of zones and around the Gregorian change. After each moment read, ICU's
// whole record of the calendar is compared, and at the end everything the
// calendar shows, then a later write, roll, add and format of copies.
#include <unicode/calendar.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "differential.h"
#include "engine/calendar.h"
#include "engine/civil.h"
#include "tivok9/failure.h"

namespace tivok9::differential_test {
namespace {

constexpr double kDay = 86400000.0;

// ICU's record of a calendar: its moment, flags, fields and stamps. ICU only
// compares the stamps of writes with one another, and a date made again
// from its moment counts them from another start, so each is shown by its
// rank among them.
class Record : public icu::Calendar {
 public:
  static std::string of(const Value& c) {
    const auto& cal = *reinterpret_cast<const icu::Calendar*>(engine::calendar_of(c).get());
    std::string out = std::to_string((cal.*(&Record::internalGetTime))()) + "/" +
                      std::to_string(cal.*(&Record::fIsTimeSet)) +
                      std::to_string(cal.*(&Record::fAreFieldsSet)) +
                      std::to_string(cal.*(&Record::fAreAllFieldsSet)) +
                      std::to_string(cal.*(&Record::fAreFieldsVirtuallySet)) + "/";
    const int32_t* stamps = cal.*(&Record::fStamp);
    std::vector<int32_t> written;
    for (int i = 0; i < UCAL_FIELD_COUNT; ++i)
      if (stamps[i] >= kMinimumUserStamp) written.push_back(stamps[i]);
    std::sort(written.begin(), written.end());
    auto shown = [&](int32_t stamp) {
      if (stamp < kMinimumUserStamp) return stamp;
      auto rank = std::lower_bound(written.begin(), written.end(), stamp) - written.begin();
      return kMinimumUserStamp + static_cast<int32_t>(rank);
    };
    for (int i = 0; i < UCAL_FIELD_COUNT; ++i)
      out += std::to_string((cal.*(&Record::fFields))[i]) + ":" + std::to_string(shown(stamps[i])) + ":" +
             std::to_string((cal.*(&Record::fIsSet))[i]) + ",";
    return out;
  }
};

// The fields a date's full clear resets, in its order.
constexpr size_t kPrincipalFields[] = {14, 13, 12, 11, 5, 2, 1};
// The fields a text read by the numeric patterns writes.
constexpr size_t kReadFields[] = {1, 2, 5, 11, 12, 13, 14};

const std::u16string kPatterns[] = {
    u"yyyy-MM-dd HH:mm", u"yyyy-MM-dd HH:mm:ss.SSS", u"yyyy-MM-dd",        u"HH:mm",
    u"MM/dd/yyyy HH:mm", u"yyyy-MM-dd HH:mm Z",      u"yyyy-MM-dd hh:mm a"};

struct Step {
  enum Kind { ClearAll, Clear, Write, Parse, ReadMoment, ReadField, SetMoment, SetZone, Strict } kind;
  size_t field = 0;
  int64_t value = 0;
  std::u16string text = {};
};

class ReadResolution : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  // A wall time, as ms since 1970 read in GMT: near a change of offset of
  // one of the zones that change, around the Gregorian change, or any time
  // from 1500 to 2100.
  double random_wall() {
    static const std::vector<double> near_changes = [] {
      std::vector<double> walls;
      for (const std::u16string& zone : kChangingZones) {
        std::vector<double> more = walls_around_changes(zone);
        walls.insert(walls.end(), more.begin(), more.end());
      }
      return walls;
    }();
    constexpr double kYear1500 = -14831769600000.0, kYear2100 = 4102444800000.0;
    constexpr double kGregorianChange = -12219292800000.0;
    switch (pick(4)) {
      case 0:
        return near_changes[pick(near_changes.size())];
      case 1:
        return std::floor(kGregorianChange +
                          std::uniform_real_distribution<double>(-400, 7000)(random) * kDay);
      default:
        return std::floor(std::uniform_real_distribution<double>(kYear1500, kYear2100)(random));
    }
  }

  // The wall time written with one of the patterns, digits only.
  std::u16string random_text(double wall) {
    auto days = static_cast<int64_t>(std::floor(wall / kDay));
    auto ms = static_cast<int64_t>(wall - static_cast<double>(days) * kDay);
    engine::civil::Date d = engine::civil::gregorian_from_days(days);
    int hour = static_cast<int>(ms / 3600000), minute = static_cast<int>(ms / 60000 % 60);
    int second = static_cast<int>(ms / 1000 % 60), milli = static_cast<int>(ms % 1000);
    char date[48], time[48], buffer[160];
    std::snprintf(date, sizeof date, "%04lld-%02d-%02d", static_cast<long long>(d.year), d.month + 1, d.day);
    std::snprintf(time, sizeof time, "%02d:%02d", hour, minute);
    switch (pick(7)) {
      case 0:
        std::snprintf(buffer, sizeof buffer, "%s %s", date, time);
        break;
      case 1:
        std::snprintf(buffer, sizeof buffer, "%s %s:%02d.%03d", date, time, second, milli);
        break;
      case 2:
        std::snprintf(buffer, sizeof buffer, "%s", date);
        break;
      case 3:
        std::snprintf(buffer, sizeof buffer, "%s", time);
        break;
      case 4:
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04lld %s", d.month + 1, d.day,
                      static_cast<long long>(d.year), time);
        break;
      case 5:
        std::snprintf(buffer, sizeof buffer, "%s %s %s", date, time, pick(2) ? "+0530" : "-0800");
        break;
      default:
        std::snprintf(buffer, sizeof buffer, "%s %02d:%02d %s", date, hour % 12 == 0 ? 12 : hour % 12, minute,
                      hour < 12 ? "AM" : "PM");
    }
    return utf16(buffer);
  }

  int64_t value_in_range(size_t field) {
    switch (field) {
      case 1:
        return std::uniform_int_distribution<int64_t>(1500, 2100)(random);
      case 2:
        return static_cast<int64_t>(pick(12));
      case 5:
        return static_cast<int64_t>(1 + pick(28));
      case 11:
        return static_cast<int64_t>(pick(24));
      case 14:
        return static_cast<int64_t>(pick(1000));
      case 0:
      case 9:
        return static_cast<int64_t>(pick(2));
      default:
        return static_cast<int64_t>(1 + pick(12));
    }
  }

  int64_t random_value(size_t field) {
    switch (pick(4)) {
      case 0:
        return std::uniform_int_distribution<int64_t>(-40, 40)(random);
      case 1:
        return std::vector<int64_t>{
            0, 1, 1582, 1583, 1600, 2008, 100000, 100001, -1, 12, 31, 1000001}[pick(12)];
      default:
        return value_in_range(field);
    }
  }

  std::vector<Step> random_steps() {
    std::vector<Step> steps;
    for (size_t n = 2 + pick(8); steps.size() < n;) {
      switch (pick(12)) {
        case 0:
        case 1:
          steps.push_back({Step::ClearAll});
          break;
        case 2:
          steps.push_back({Step::Clear, pick(kFieldConstants.size())});
          break;
        case 3:
        case 4: {
          size_t field = pick(4) ? kReadFields[pick(std::size(kReadFields))] : pick(kFieldConstants.size());
          steps.push_back({Step::Write, field, random_value(field)});
          break;
        }
        case 5:
        case 6:
          steps.push_back({Step::Parse, 0, 0, random_text(random_wall())});
          break;
        case 7:
        case 8:
          steps.push_back({Step::ReadMoment});
          break;
        case 9:
          steps.push_back({Step::ReadField, pick(kFieldConstants.size())});
          break;
        case 10:
          steps.push_back({pick(2) ? Step::SetZone : Step::SetMoment, pick(kZones.size()),
                           static_cast<int64_t>(random_wall())});
          break;
        default:
          steps.push_back({Step::Strict, 0, static_cast<int64_t>(pick(4) == 0 ? 0 : 1)});
      }
    }
    if (pick(2)) steps.push_back({Step::ReadMoment});
    // Where the plain path and the older shortcuts are known to differ, the
    // chain keeps off: a parse refuses a calendar whose fields written before
    // it lie beyond their ranges, which the numeric patterns' parse reads, so
    // only the fields it writes are written before a parse, in range; a write
    // to a strict calendar fails on the plain path only, so none is made.
    bool parse_follows = false;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      parse_follows |= step->kind == Step::Parse;
      if (parse_follows && step->kind == Step::Write) {
        step->field = kReadFields[pick(std::size(kReadFields))];
        step->value = value_in_range(step->field);
      }
    }
    bool strict = false;
    for (Step& step : steps) {
      if (step.kind == Step::Strict) strict = step.value == 0;
      if (strict && step.kind == Step::Write) step = {Step::ReadMoment};
    }
    return steps;
  }

  void apply(const Value& c, const Step& step, std::string& out) {
    auto field = [&](size_t i) { return constant(kFieldConstants[i]); };
    switch (step.kind) {
      case Step::ClearAll:
        for (size_t i : kPrincipalFields) call(c, u"clear", {field(i)});
        out += "clear all;";
        break;
      case Step::Clear:
        call(c, u"clear", {field(step.field)});
        out += "clear;";
        break;
      case Step::Write:
        call(c, u"set", {field(step.field), Value::integer(step.value)});
        out += "set;";
        break;
      case Step::Parse: {
        // The pattern that writes the text, and now and then another.
        size_t pattern = pick(5) ? 0 : pick(std::size(kPatterns));
        for (size_t i = 0; i < std::size(kPatterns) && pattern == 0; ++i)
          if (call(c, u"parse", {text(step.text), text(kPatterns[i]), Value::locale("en_US")}).as_int() > 0)
            return void(out += "parsed " + std::to_string(i) + ";");
        out += "parse " +
               std::to_string(
                   call(c, u"parse", {text(step.text), text(kPatterns[pattern]), Value::locale("en_US")})
                       .as_int()) +
               ";";
        break;
      }
      case Step::ReadMoment:
        out += std::to_string(call(c, u"time").as_dec()) + " " + Record::of(c) + ";";
        break;
      case Step::ReadField:
        out += std::to_string(call(c, u"get", {field(step.field)}).as_int()) + ";";
        break;
      case Step::SetMoment:
        call(c, u"time=", {Value::decimal(static_cast<double>(step.value))});
        out += "time;";
        break;
      case Step::SetZone:
        call(c, u"settimezone", {text(kZones[step.field])});
        out += "zone;";
        break;
      case Step::Strict:
        call(c, u"setattr", {Value::integer(0), Value::integer(step.value)});
        out += "lenient;";
        break;
    }
  }

  // What a copy shows after a later write of the month, a roll of the day,
  // an add of hours, and a format.
  std::string after_more_work(const Value& c) {
    std::string out;
    auto on_copy = [&](auto work) {
      Value copy = call(c, u"asCopy");
      try {
        work(copy);
        out += std::to_string(call(copy, u"time").as_dec()) + ",";
      } catch (const Failure& f) {
        out += "failure " + utf8(f.message()) + ",";
      }
    };
    on_copy([&](const Value& copy) { call(copy, u"set", {constant(u"ucal_month"), Value::integer(4)}); });
    on_copy([&](const Value& copy) {
      call(copy, u"roll", {constant(u"ucal_dayofmonth"), Value::integer(40)});
    });
    on_copy([&](const Value& copy) { call(copy, u"add", {constant(u"ucal_hour"), Value::integer(30)}); });
    on_copy([&](const Value& copy) {
      out += utf8(
          call(copy, u"format", {text(u"GGG yyyy-MM-dd HH:mm:ss.SSS zzzz EEEE w D"), Value::locale("en_US")})
              .as_string());
    });
    return out;
  }

  std::string run(double moment, std::u16string_view zone, const std::vector<Step>& steps) {
    Value c = calendar(moment, zone);
    std::string out;
    for (const Step& step : steps) {
      try {
        apply(c, step, out);
      } catch (const Failure& f) {
        out += "failure " + std::to_string(f.code()) + " " + utf8(f.message()) + ";";
      }
    }
    call(c, u"setattr", {Value::integer(0), Value::integer(1)});
    try {
      out += utf8(state(c));
    } catch (const Failure& f) {
      out += "failure " + utf8(f.message());
    }
    return out + after_more_work(c);
  }

  static std::string shown(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& step : steps)
      out += std::to_string(step.kind) + ":" + std::to_string(step.field) + "=" + std::to_string(step.value) +
             " " + utf8(step.text) + "; ";
    return out;
  }

  void expect_same_chain(double moment, std::u16string_view zone, const std::vector<Step>& steps) {
    std::mt19937_64 replay = random;  // both runs pick the same patterns
    auto [plain, fast] = both_ways([&] {
      random = replay;
      return run(moment, zone, steps);
    });
    ASSERT_EQ(plain, fast) << "from " << moment << " in " << utf8(zone) << ": " << shown(steps);
  }
};

TEST_F(ReadResolution, RandomChainsOfClearsParsesAndReads) {
  for (int i = 0; i < 3000; ++i) {
    double moment = pick(3) ? random_wall() : random_moment();
    expect_same_chain(moment, kZones[pick(kZones.size())], random_steps());
  }
}

// As the string constructor reads a text: the principal fields cleared (on a
// calendar whose fields are to be computed, or already cleared), a parse,
// the moment read, in every zone.
TEST_F(ReadResolution, TextsReadAsDetectionReadsThem) {
  for (const std::u16string& zone : kZones) {
    for (int i = 0; i < 300; ++i) {
      Step text{Step::Parse, 0, 0, random_text(random_wall())};
      std::vector<Step> steps{{Step::ClearAll}, text, {Step::ReadMoment}};
      if (pick(2)) steps.insert(steps.begin(), {{Step::ClearAll}, {Step::ClearAll}});
      expect_same_chain(random_wall(), zone, steps);
    }
  }
}

// The date type's own reading of the same texts, with everything it shows.
TEST_F(ReadResolution, DatesFromTextsShowTheSame) {
  for (int i = 0; i < 600; ++i) {
    std::u16string t = random_text(random_wall());
    auto [plain, fast] = both_ways([&] {
      Value d = in.call_free(intern(u"date"), {text(t)});
      return utf8(state(d)) +
             utf8(call(d, u"format", {text(u"yyyy-MM-dd HH:mm:ss.SSS zzzz EEEE")}).as_string());
    });
    ASSERT_EQ(plain, fast) << utf8(t);
  }
}

}  // namespace
}  // namespace tivok9::differential_test
