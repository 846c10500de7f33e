// Formatting and parsing with the fast numeric paths and the memory of
// failed shapes, against plain ICU: every candidate layout of automatic
// detection and more, random moments from year 1 to 9999, several zones and
// locales, and texts bent in the ways that decide what ICU reads.
#include <cmath>

#include "differential.h"
#include "engine/moment_range.h"
#include "engine/text_shape.h"
#include "tivok9/remembered.h"

namespace tivok9::differential_test {
namespace {

const std::vector<std::u16string> kCandidates = {
    u"yyyy-MM-dd'T'HH:mm:ss",
    u"yyyy-MM-dd'T'HH:mm",
    u"yyyy-MM'T'HH:mm:ss",
    u"yyyy-MM'T'HH:mm",
    u"yyyy-MM-dd HH:mm:ss",
    u"yyyy-MM-dd HH:mm",
    u"yyyy-MM HH:mm:ss",
    u"yyyy-MM HH:mm",
    u"MM/dd/yyyy hh:mm:ss a",
    u"MM/dd/yyyy hh:mm a",
    u"MM/yyyy hh:mm:ss a",
    u"MM/yyyy hh:mm a",
    u"MM/dd/yyyy HH:mm:ss",
    u"MM/dd/yyyy HH:mm",
    u"MM/yyyy HH:mm:ss",
    u"MM/yyyy HH:mm",
    u"yyyy-MM-dd",
    u"yyyy-MM",
    u"MM/dd/yyyy",
    u"yyyy/MM",
    u"yyyyMMdd'T'HH:mm:ss",
    u"yyyyMMdd'T'HH:mm",
    u"yyyyMM'T'HH:mm:ss",
    u"yyyyMM'T'HH:mm",
    u"hh:mm:ss a",
    u"hh:mm a",
    u"HH:mm:ss",
    u"HH:mm",
    u"EEE, d MMM yyyy HH:mm:ss Z",
    u"d MMM yyyy HH:mm:ss Z",
    u"EEE MMM d HH:mm:ss z yyyy",
    u"yyyyMMddHHmmss",
    u"yyyyMMdd'T'HHmmss",
    u"yyyyMMdd'T'HH",
    u"yyyyMMdd",
    u"yyyyMM",
    u"yyyy",
};

// Numeric patterns beyond the candidates: every width the fast path writes,
// quotes, fractions, and letters it leaves to ICU.
const std::vector<std::u16string> kMorePatterns = {
    u"yy-M-d H:m:s",
    u"y",
    u"yyyyy.MM.dd",
    u"M/d/yyyy h:m:s a",
    u"hh 'o''clock' a",
    u"HH:mm:ss.S",
    u"HH:mm:ss.SS",
    u"HH:mm:ss.SSS",
    u"ss.SSSSSS",
    u"''yyyy''",
    u"dd.MM.yyyy G",
    u"yyyy-MM-dd HH:mm:ss zzzz",
    u"hhmm a",
    u"HHmmssSSS",
    u"yyyy-MM-dd'T'HH:mm:ss'Z'",
    u"ddd/MMM/yyyy",
    u"h:mm aaaa",
};

std::vector<std::u16string> all_patterns() {
  std::vector<std::u16string> patterns = kCandidates;
  patterns.insert(patterns.end(), kMorePatterns.begin(), kMorePatterns.end());
  return patterns;
}

using TextPaths = Differential;

// Each round parses a text with every candidate four times over; the
// sanitizer builds (no NDEBUG) run forty times slower and take fewer.
#ifdef NDEBUG
constexpr int kParseRounds = 600;
#else
constexpr int kParseRounds = 100;
#endif

TEST_F(TextPaths, FormatIsIcusForRandomMomentsZonesAndLocales) {
  const char* locales[] = {"en_US", "de_DE", "ar_EG", "fa_IR", "zh_CN", "hi_IN@numbers=deva", "th_TH"};
  for (const std::u16string& pattern : all_patterns()) {
    for (int i = 0; i < 40; ++i) {
      double moment = random_moment();
      const std::u16string& zone = kZones[pick(kZones.size())];
      const char* locale = locales[pick(std::size(locales))];
      auto [plain, fast] = both_ways([&] {
        Value c = calendar(moment, zone, locale);
        return call(c, u"format", {text(pattern), Value::locale(locale)}).as_string();
      });
      ASSERT_EQ(utf8(plain), utf8(fast))
          << utf8(pattern) << " at " << moment << " in " << utf8(zone) << ", " << locale;
    }
  }
}

// Where ICU would compute a calendar's fields to format them, the numeric
// shortcut writes them from the moment and leaves the fields to be computed
// later. In each state a date is in before its format (fields written and
// pending, among them values that carry over; a moment just set; fields
// computed), the text and everything read after it, later writes included,
// are ICU's, around every change of offset and at random moments.
TEST_F(TextPaths, NumericFormatFromTheMomentLeavesTheCalendarAsIcuDoes) {
  const std::u16string patterns[] = {u"yyyy-MM-dd HH:mm:ss", u"hh:mm:ss.SSS a"};
  enum class Before { FieldsPending, MomentSet, FieldsComputed };
  auto prepared = [&](double moment, const std::u16string& zone, Before before) {
    Value c = calendar(moment, zone);
    if (before == Before::FieldsPending) {
      call(c, u"set", {constant(u"ucal_hourofday"), Value::integer(25)});
      call(c, u"set", {constant(u"ucal_dayofmonth"), Value::integer(31)});
    }
    if (before == Before::FieldsComputed) call(c, u"get", {constant(u"ucal_millisecond")});
    return c;
  };
  // A custom zone is none the thread shares: its offset is asked anew each time.
  std::vector<std::u16string> zones = kChangingZones;
  zones.push_back(u"GMT+05:30");
  for (const std::u16string& zone : zones) {
    bool changes = std::find(kChangingZones.begin(), kChangingZones.end(), zone) != kChangingZones.end();
    std::vector<double> moments = changes ? walls_around_changes(zone) : std::vector<double>();
    for (int i = 0; i < 20; ++i) moments.push_back(random_moment());
    for (double moment : moments)
      for (Before before : {Before::FieldsPending, Before::MomentSet, Before::FieldsComputed}) {
        const std::u16string& pattern = patterns[pick(std::size(patterns))];
        auto [plain, fast] = both_ways([&] {
          Value c = prepared(moment, zone, before);
          std::u16string out = call(c, u"format", {text(pattern), Value::locale("en_US")}).as_string();
          return out + u"|" + state(c);
        });
        ASSERT_EQ(utf8(plain), utf8(fast)) << utf8(pattern) << " at " << moment << " in " << utf8(zone);
      }
  }
}

// A text as a script might give it: formatted, then perhaps bent.
class TextMaker {
 public:
  explicit TextMaker(std::mt19937_64& random) : random_(random) {}

  std::u16string bend(std::u16string text) {
    switch (pick(12)) {
      case 0:
        return text;
      case 1:
        return text;
      case 2:  // another digit
        for (size_t tries = 0; tries < 8; ++tries)
          if (size_t at = pick(text.size() + 1); at < text.size() && is_digit(text[at])) {
            text[at] = static_cast<char16_t>(u'0' + pick(10));
            break;
          }
        return text;
      case 3:
        return text.insert(pick(text.size() + 1), 1, static_cast<char16_t>(u'0' + pick(10)));
      case 4:
        return text.empty() ? text : text.erase(pick(text.size()), 1);
      case 5: {  // a boundary hour
        const char16_t* hours[] = {u"24", u"25", u"00", u"12", u"13", u"99"};
        size_t colon = text.find(u':');
        if (colon != std::u16string::npos && colon >= 2)
          text.replace(colon - 2, 2, hours[pick(std::size(hours))]);
        return text;
      }
      case 6: {
        const char16_t* suffixes[] = {u"Z",  u" PST", u"+01:00", u"-0800",  u":45",  u"5",  u" ", u"x",
                                      u"E3", u".5",   u",7",     u"\u0663", u"  AM", u"PM", u"'"};
        return text + suffixes[pick(std::size(suffixes))];
      }
      case 7:
        return u" " + text;
      case 8: {  // another separator
        const char16_t separators[] = u"-/: T.,";
        for (char16_t& c : text)
          if (!is_digit(c) && pick(3) == 0) c = separators[pick(7)];
        return text;
      }
      case 9: {  // markers in other cases
        for (char16_t& c : text)
          if (c == u'M' || c == u'A' || c == u'P') c = static_cast<char16_t>(c + 32);
        return text;
      }
      case 10:
        return text.substr(0, pick(text.size() + 1));
      default: {  // a long run of digits
        size_t at = pick(text.size() + 1);
        return text.insert(at, std::u16string(pick(12) + 1, u'1'));
      }
    }
  }

 private:
  static bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
  size_t pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  std::mt19937_64& random_;
};

// What the string constructor does before each try: the principal fields
// cleared, perhaps the default hour set.
// How the calendar a text is read into stands: as made (0), cleared as the
// string constructor clears it (1), cleared with a default hour (2), strict
// (3), or with a write of its own pending, which ICU resolves with the
// text's fields (4).
constexpr int kPreparations = 5;

void prepare(Engine& e, const Value& c, int how) {
  if (how == 0) return;
  if (how == 3) {
    e.call(c, u"setattr", {Value::integer(UCAL_LENIENT), Value::integer(0)});
    return;
  }
  if (how == 4) {
    e.call(c, u"set", {e.constant(u"ucal_weekOfYear"), Value::integer(-30)});
    return;
  }
  for (const char16_t* field : {u"ucal_millisecond", u"ucal_second", u"ucal_minute", u"ucal_hourofday",
                                u"ucal_dayofmonth", u"ucal_month", u"ucal_year"})
    e.call(c, u"clear", {e.constant(field)});
  if (how == 2) e.call(c, u"set", {e.constant(u"ucal_hourofday"), Value::integer(12)});
}

struct ParseOutcome {
  int64_t reached;
  std::u16string state;
  bool operator==(const ParseOutcome&) const = default;
};

TEST_F(TextPaths, ParseIsIcusForEveryCandidateOnBentTexts) {
  TextMaker maker(random);
  const std::vector<std::u16string> patterns = all_patterns();
  for (int round = 0; round < kParseRounds; ++round) {
    const std::u16string& written_with = patterns[pick(patterns.size())];
    const std::u16string& zone = kZones[pick(kZones.size())];
    double moment =
        pick(4) == 0 ? random_moment() : std::floor(std::uniform_real_distribution<double>(0, 4e12)(random));
    Value source = calendar(moment, zone);
    std::u16string input =
        maker.bend(call(source, u"format", {text(written_with), Value::locale("en_US")}).as_string());
    int how = static_cast<int>(pick(kPreparations));
    // Every candidate reads the text, as automatic detection would try them,
    // twice: the second round meets the memory of the first one's failures.
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::u16string& pattern : kCandidates) {
        auto [plain, fast] = both_ways([&] {
          Value c = calendar(1206997509250.0, zone);
          prepare(*this, c, how);
          int64_t reached = call(c, u"parse", {text(input), text(pattern), Value::locale("en_US")}).as_int();
          return ParseOutcome{reached, state(c)};
        });
        ASSERT_EQ(plain.reached, fast.reached) << "'" << utf8(input) << "' read with " << utf8(pattern);
        ASSERT_EQ(utf8(plain.state), utf8(fast.state))
            << "'" << utf8(input) << "' read with " << utf8(pattern);
      }
    }
  }
}

// Wall-clock times that a change of offset repeats or skips, read by the
// candidates that hold a time of day, in the zone of the change.
TEST_F(TextPaths, WallClockTimesAroundChangesOfOffsetParseAsIcuReadsThem) {
  const std::u16string patterns[] = {u"yyyy-MM-dd HH:mm:ss", u"MM/dd/yyyy hh:mm a", u"yyyyMMddHHmmss",
                                     u"yyyy-MM-dd'T'HH:mm"};
  for (const std::u16string& zone : kChangingZones) {
    for (double wall : walls_around_changes(zone)) {
      for (const std::u16string& pattern : patterns) {
        std::u16string input = written(wall, u"GMT", pattern);
        int how = pick(2) == 0 ? 0 : 3;  // a strict calendar refuses a skipped time
        auto [plain, fast] = both_ways([&] {
          Value c = calendar(1206997509250.0, zone);
          prepare(*this, c, how);
          int64_t reached = call(c, u"parse", {text(input), text(pattern), Value::locale("en_US")}).as_int();
          return ParseOutcome{reached, state(c)};
        });
        ASSERT_EQ(plain.reached, fast.reached) << "'" << utf8(input) << "' in " << utf8(zone);
        ASSERT_EQ(utf8(plain.state), utf8(fast.state)) << "'" << utf8(input) << "' in " << utf8(zone);
      }
    }
  }
}

// The memory keeps a failure for texts of the same shape: digits that make
// an hour ICU refuses (above 24) must not share a shape with ones it takes,
// and a refusal of a value beyond its field's range is not kept at all.
TEST_F(TextPaths, SameShapeWithOtherDigitsReadsAsIcuReadsIt) {
  const std::u16string cases[][2] = {
      {u"25:30", u"HH:mm"},
      {u"24:30", u"HH:mm"},
      {u"13:30", u"HH:mm"},
      {u"20080301T2530", u"yyyyMMdd'T'HHmm"},
      {u"20080301T2430", u"yyyyMMdd'T'HHmm"},
      {u"20080301T0930", u"yyyyMMdd'T'HHmm"},
      {u"03/01/2008 25:30 PM", u"MM/dd/yyyy hh:mm a"},
      {u"03/01/2008 12:30 PM", u"MM/dd/yyyy hh:mm a"},
      {u"2008-03-01 00:00", u"yyyy-MM-dd HH:mm"},
      {u"2008-03-01 99:00", u"yyyy-MM-dd HH:mm"},
      {u"2008-03-01 020:00", u"yyyy-MM-dd HH:mm"},
      {u"2008-03-01 025:00", u"yyyy-MM-dd HH:mm"},
      {u"2008-03-01 0024:00", u"yyyy-MM-dd HH:mm"},
      // a leading run short of digits, told before ICU parses
      {u"2008030", u"yyyyMMdd"},
      {u" \t20080301", u"yyyyMMddHHmmss"},
      {u"20080301", u"yyyyMMdd'T'HHmm"},
      {u"\u0662\u0660\u0660\u0668\u0660", u"yyyyMM"},
      {u"2008\u0660\u0663", u"yyyyMM"},
      {u"2008 03", u"yyyyMM"},
      // values beyond their field's range, in shapes that values in range share
      {u"2008-03-01 12:60", u"yyyy-MM-dd HH:mm"},
      {u"2008-03-01 12:50", u"yyyy-MM-dd HH:mm"},
      {u"2017-02-29", u"yyyy-MM-dd"},
      {u"2016-02-29", u"yyyy-MM-dd"},
      {u"06/31/2008", u"MM/dd/yyyy"},
      {u"07/31/2008", u"MM/dd/yyyy"},
      {u"20080301T2400", u"yyyyMMdd'T'HHmm"},
      {u"20080301T2300", u"yyyyMMdd'T'HHmm"},
      {u"03/01/2008 13:30 PM", u"MM/dd/yyyy hh:mm a"},
      {u"03/01/2008 12:30 PM", u"MM/dd/yyyy hh:mm a"},
      {u"0000-03-01", u"yyyy-MM-dd"},
      // names, a month as a number where its name stands, days of the year and week dates
      {u"29 Feb 2009", u"d MMM yyyy"},
      {u"29 Feb 2008", u"d MMM yyyy"},
      {u"01 13 2008", u"dd MMM yyyy"},
      {u"01 12 2008", u"dd MMM yyyy"},
      {u"Sat 01 Mar 2008", u"EEE dd MMM yyyy"},
      {u"Sat 01 Mar 2009", u"EEE dd MMM yyyy"},
      {u"BC 2008", u"G yyyy"},
      {u"AD 2009", u"G yyyy"},
      {u"2009-366", u"yyyy-DDD"},
      {u"2008-366", u"yyyy-DDD"},
      {u"2008-W53-7", u"YYYY-'W'ww-e"},
      {u"2008-W53-5", u"YYYY-'W'ww-e"},
      {u"2009-W53-7", u"YYYY-'W'ww-e"},
      // zones after a part that qualifies: missing, read, and named wrongly
      {u"01-Mar-2008 12:30", u"d MMM yyyy HH:mm z"},
      {u"01-Mar-2008 12:30 PST", u"d MMM yyyy HH:mm z"},
      {u"01-Mar-2008 12:30 XYZ", u"d MMM yyyy HH:mm z"},
      {u"01-Mar-2008 12:30 +0800", u"d MMM yyyy HH:mm Z"},
      {u"01-Mar-2008 12:30 +2400", u"d MMM yyyy HH:mm Z"},
      {u"01-Mar-2008 12:30 +1900", u"d MMM yyyy HH:mm Z"},
      {u"12:30 GMT+08:60 2008", u"HH:mm z yyyy"},  // ICU gives up on minute 60 of an offset
      {u"12:30 GMT+08:50 2008", u"HH:mm z yyyy"},
      {u"Sat, 01 Mar 2008 12:30:00 -0800", u"EEE, d MMM yyyy HH:mm:ss Z"},
      {u"01 Mar 2008 12:30:00 -0800", u"EEE, d MMM yyyy HH:mm:ss Z"},
      {u"12:30:45.250", u"HH:mm:ss.SSS"},
      {u"12:30:45", u"HH:mm:ss.SSS"},
  };
  for (int order = 0; order < 2; ++order) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const auto& [input, pattern] = cases[order == 0 ? i : std::size(cases) - 1 - i];
      auto [plain, fast] = both_ways([&, &input = input, &pattern = pattern] {
        Value c = calendar(1206997509250.0, u"America/Los_Angeles");
        int64_t reached = call(c, u"parse", {text(input), text(pattern), Value::locale("en_US")}).as_int();
        return ParseOutcome{reached, state(c)};
      });
      EXPECT_EQ(plain, fast) << "'" << utf8(input) << "' read with " << utf8(pattern);
    }
  }
}

// A moment refused as beyond the range depends on the calendar read into:
// a time of day that carries a date at the range's end out of it must not
// make the same shape fail for a date elsewhere. Each pair: the refused
// text, then one of the same shape.
TEST_F(TextPaths, RefusalsBeyondTheRangeAreNotKeptForTheShape) {
  // The range ends at midnight GMT, early in the afternoon in Kiritimati.
  const double range_end = engine::moment_range().max - 1.0;
  const std::u16string cases[][3] = {
      {u"23:59", u"23:58", u"HH:mm"},
      {u"11:59:59 PM", u"11:58:57 PM", u"hh:mm:ss a"},
      {u"23:59:59", u"23:58:58", u"HH:mm:ss"},
  };
  for (const auto& [refused, same_shape, pattern] : cases) {
    auto [plain_edge, fast_edge] = both_ways([&] {
      Value c = calendar(range_end, u"Pacific/Kiritimati");
      int64_t reached = call(c, u"parse", {text(refused), text(pattern), Value::locale("en_US")}).as_int();
      return std::pair{reached, call(c, u"time").as_dec()};
    });
    EXPECT_EQ(plain_edge.first, 0) << utf8(refused) << " is not refused at the range's end";
    EXPECT_EQ(plain_edge, fast_edge) << utf8(refused);
    auto [plain, fast] = both_ways([&] {
      Value c = calendar(1206997509250.0, u"Pacific/Kiritimati");
      int64_t reached = call(c, u"parse", {text(same_shape), text(pattern), Value::locale("en_US")}).as_int();
      return ParseOutcome{reached, state(c)};
    });
    EXPECT_GT(plain.reached, 0) << utf8(same_shape);
    EXPECT_EQ(plain, fast) << utf8(same_shape) << " after " << utf8(refused) << " with " << utf8(pattern);
  }
}

// Every candidate at calendars from the range's ends to some thousands of
// years inside, with the moment current, its fields resolved, or fields
// pending: a parse decided without a copy must refuse what leaves the range.
TEST_F(TextPaths, CandidatesNearBothEndsOfTheRangeReadAsIcuReadsThem) {
  constexpr double kYear = 365.2425 * 86400000.0;
  const engine::MomentRange& range = engine::moment_range();
  const double moments[] = {range.max - 1,
                            range.max - 3600000,
                            range.max - 2 * kYear,
                            range.max - 8334 * kYear,
                            range.max - 9000 * kYear,
                            range.max - 20000 * kYear,
                            range.min,
                            range.min + 3600000,
                            range.min + 2 * kYear,
                            range.min + 8334 * kYear,
                            range.min + 9000 * kYear};
  const std::u16string texts[] = {u"23:59",
                                  u"00:00",
                                  u"23:59:59",
                                  u"11:59:59 PM",
                                  u"12:00 AM",
                                  u"99999:59",
                                  u"2008-03-01T12:30:45",
                                  u"12/31/2008 11:59 PM"};
  for (double moment : moments) {
    for (const char16_t* zone : {u"Pacific/Kiritimati", u"Pacific/Pago_Pago", u"GMT"}) {
      for (int how = 0; how < 5; ++how) {
        for (const std::u16string& input : texts) {
          for (const std::u16string& pattern : kCandidates) {
            auto [plain, fast] = both_ways([&] {
              Value c = calendar(moment, zone);
              try {
                if (how == 3) call(c, u"set", {constant(u"ucal_month"), Value::integer(11)});
                if (how == 4) call(c, u"get", {constant(u"ucal_month")});
                prepare(*this, c, how > 2 ? 0 : how);
              } catch (const std::exception& refused) {
                return ParseOutcome{-1, utf16(refused.what())};
              }
              int64_t reached =
                  call(c, u"parse", {text(input), text(pattern), Value::locale("en_US")}).as_int();
              try {
                return ParseOutcome{reached, state(c)};
              } catch (const std::exception& refused) {  // the weekday write of state() at the range's end
                return ParseOutcome{reached, u"time " + utf16(std::to_string(call(c, u"time").as_dec()))};
              }
            });
            ASSERT_EQ(plain, fast) << "'" << utf8(input) << "' read with " << utf8(pattern) << " at "
                                   << moment << " in " << utf8(zone) << ", preparation " << how;
          }
        }
      }
    }
  }
}

// A text read with the first of a list of candidates that reads all of it,
// each on a fresh calendar, the one remembered for the shape first, as
// automatic detection reads: a reading cut short is refused for what the
// text holds, one the engine refused says nothing of the shape unless the
// engine's memory of mismatches holds it.
struct Detected {
  std::optional<size_t> winner;
  std::u16string state;
  bool operator==(const Detected&) const = default;
};

class Detection : public TextPaths {
 protected:
  Detected detect(std::span<const std::u16string_view> candidates, std::u16string_view input) {
    const std::string locale = "en_US";
    CandidateSearch search{candidates, input, locale, u""};
    Value c;
    auto read = [&](size_t i) {
      c = calendar(1206997509250.0, u"America/Los_Angeles");
      int64_t reached = call(c, u"parse", {text(input), text(candidates[i]), Value::locale(locale)}).as_int();
      if (reached <= 0) return CandidateOutcome::kUnreadByEngine;
      return reached == static_cast<int64_t>(input.size()) ? CandidateOutcome::kRead
                                                           : CandidateOutcome::kUnreadByRules;
    };
    if (std::optional<size_t> remembered = remembered_candidate(search))
      if (read(*remembered) == CandidateOutcome::kRead) return {*remembered, state(c)};
    std::vector<CandidateOutcome> failures;
    for (size_t i = 0; i < candidates.size(); ++i) {
      CandidateOutcome outcome = read(i);
      if (outcome == CandidateOutcome::kRead) {
        remember_candidate(search, i, failures);
        return {i, state(c)};
      }
      failures.push_back(outcome);
    }
    return {std::nullopt, u""};
  }
};

// A candidate that refuses a text for its values (the 29th of February of
// 2017, the 31st of June, minute 60) and reads another text of the same
// shape: the candidate after it that read the first text must not be
// remembered as the winner of the shape. Each list names itself by its
// first candidate, which no other list of the tests starts with.
TEST_F(Detection, ACandidateRefusedForItsValuesIsTriedAgainForTheSameShape) {
  static constexpr std::u16string_view kDays[] = {u"yyyy-MM-d", u"yyyy-MM-'29'", u"yyyy-MM-'31'"};
  static constexpr std::u16string_view kMinutes[] = {u"HH:m", u"HH:'60'"};
  static constexpr std::u16string_view kNamedDays[] = {u"d MMM yyyy", u"'29' MMM yyyy"};
  static constexpr std::u16string_view kDaysOfYear[] = {u"yyyy-DDD", u"yyyy-'366'"};
  struct Case {
    std::span<const std::u16string_view> candidates;
    std::u16string_view refused, read;  // by the first candidate, in the same shape
  };
  const Case cases[] = {
      {kDays, u"2017-02-29", u"2016-02-29"},
      {kDays, u"2008-06-31", u"2008-07-31"},
      {kMinutes, u"12:60", u"12:50"},
      {kNamedDays, u"29 Feb 2009", u"29 Feb 2008"},
      {kDaysOfYear, u"2009-366", u"2008-366"},
  };
  for (const Case& c : cases) {
    auto [plain, fast] = both_ways([&] {
      return std::pair{detect(c.candidates, c.refused), detect(c.candidates, c.read)};
    });
    EXPECT_GT(plain.first.winner.value_or(0), 0u) << utf8(c.refused) << " is read by the first candidate";
    EXPECT_EQ(plain.second.winner, 0u) << utf8(c.read);
    EXPECT_EQ(plain, fast) << "'" << utf8(c.read) << "' after '" << utf8(c.refused) << "'";
  }
}

// The memory keeps a winner only after failures the shape decides: a
// candidate's refusal by the rules where its pattern qualifies, and for any
// pattern, not being tried for what the text lacks.
TEST_F(Detection, OnlyFailuresOfTheShapeKeepAWinner) {
  static constexpr std::u16string_view kQualifying[] = {u"HH:mm 'x'", u"HH:mm"};
  static constexpr std::u16string_view kWithZone[] = {u"HH:mm zzzz", u"HH:mm"};
  engine::set_fast_paths_enabled(true);
  const std::string locale = "en_US";
  struct Case {
    std::span<const std::u16string_view> candidates;
    CandidateOutcome failure;
    bool kept;
    const char16_t* context;
  } cases[] = {
      {kQualifying, CandidateOutcome::kValuesRefused, false, u"values"},
      {kQualifying, CandidateOutcome::kUnreadByRules, true, u"rules"},
      {kWithZone, CandidateOutcome::kUnreadByRules, false, u"zone rules"},
      {kWithZone, CandidateOutcome::kLacksWhatItNeeds, true, u"zone needs"},
  };
  for (const Case& c : cases) {
    CandidateSearch context{c.candidates, u"12:35", locale, c.context};
    remember_candidate(context, 1, std::span(&c.failure, 1));
    CandidateSearch later{c.candidates, u"12:36", locale, context.context};
    EXPECT_EQ(remembered_candidate(later), c.kept ? std::optional<size_t>(1) : std::nullopt)
        << utf8(c.context);
  }
}

// Which patterns the shape memories may trust, and which of those read their
// date numbers a field's width at a time.
TEST(TextShape, PatternsThatQualifyAndThoseReadingDatesByWidth) {
  struct Case {
    const char16_t* pattern;
    bool qualifies;
    bool by_width;
  };
  const Case cases[] = {
      {u"yyyyMMdd", true, true},       {u"yyyyMMdd'T'HH:mm:ss", true, true},
      {u"yyyyMM'T'HH:mm", true, true}, {u"yyyyMMddHHmmss", true, true},
      {u"HH:mm", true, true},          {u"hh:mm:ss a", true, true},
      {u"HHyyyy", true, true},         {u"yyyy-MM-dd", true, false},
      {u"yyyy", true, false},          {u"yyyy'T'MMdd", true, false},
      {u"yyyy''MMdd", true, false},    {u"MM/dd/yyyy hh:mm a", true, false},
      {u"yyyya", true, false},         {u"ddHH'yyyy'", true, true},
      {u"HH:mm:ss.SSS", false, true},  {u"yyyyyyMMdd", false, true},
      {u"MMMdd", true, false},         {u"EEE, d MMM yyyy", true, false},
      {u"GGGG yyyy", true, false},     {u"yyyy-DDD", true, false},
      {u"YYYYwwe", true, true},        {u"YYYY-'W'ww-e", true, false},
      {u"d MMM yyyy HH:mm Z", false, false},
      {u"EEE MMM d HH:mm:ss z yyyy", false, false},
      {u"h:mm aaaa", false, true},     {u"'unclosed", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::shape_qualifies(c.pattern), c.qualifies) << utf8(c.pattern);
    EXPECT_EQ(engine::shape_reads_dates_by_width(c.pattern), c.by_width) << utf8(c.pattern);
  }
  const std::pair<const char16_t*, size_t> parts[] = {
      {u"d MMM yyyy HH:mm z", 16}, {u"EEE, d MMM yyyy HH:mm:ss Z", 24}, {u"HH:mm:ss.SSS", 8},
      {u"HH:mm", 0},               {u"zzzz HH:mm", 0},                  {u"yyyy-MM-dd'T'HH:mm:ssXXX", 0},
  };
  for (const auto& [pattern, part] : parts)
    EXPECT_EQ(engine::shape_qualifying_prefix(pattern), part) << utf8(pattern);
  EXPECT_TRUE(engine::shape_folds_digits(u"2008-03-01 12:30"));
  EXPECT_FALSE(engine::shape_folds_digits(u"20080301"));
  std::u16string folded, kept;
  engine::append_text_shape(folded, u"24:59 9");
  engine::append_text_shape(kept, u"123456:7");
  EXPECT_EQ(utf8(folded), "23:55 5");
  EXPECT_EQ(utf8(kept), "123456:7");
}

// Locales whose digits are not ASCII, or whose markers differ, go to ICU.
TEST_F(TextPaths, OtherDigitsAndMarkersReadAsIcuReadsThem) {
  const std::pair<std::u16string, const char*> cases[] = {
      {u"\u0662\u0660\u0660\u0668-\u0660\u0663-\u0660\u0661", "ar_EG"},
      {u"2008-03-01", "ar_EG"},
      {u"2008-03-01", "fa_IR"},
      {u"03/01/2008 01:30 \u4e0b\u5348", "zh_CN"},
      {u"03/01/2008 01:30 PM", "zh_CN"},
      {u"03/01/2008 01:30 PM", "de_DE"},
  };
  for (const auto& [input, locale] : cases) {
    for (const char16_t* pattern : {u"yyyy-MM-dd", u"MM/dd/yyyy hh:mm a"}) {
      auto [plain, fast] = both_ways([&, &input = input, &locale = locale] {
        Value c = calendar(1206997509250.0, u"America/Los_Angeles", locale);
        int64_t reached = call(c, u"parse", {text(input), text(pattern), Value::locale(locale)}).as_int();
        return ParseOutcome{reached, state(c)};
      });
      EXPECT_EQ(plain, fast) << "'" << utf8(input) << "' read with " << utf8(pattern) << " in " << locale;
    }
  }
}

}  // namespace
}  // namespace tivok9::differential_test
