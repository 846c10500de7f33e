// The whole stack with the fast paths on and off: new calendars copied from
// a prototype, and dates made from text by automatic detection, each row of
// candidates, read back in full.
#include "differential.h"

namespace tivok9::differential_test {
namespace {

class ModulePaths : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  // Everything a script sees of a date made from the text.
  std::u16string made_from(const std::u16string& input, const char* locale = nullptr) {
    Args args{text(input)};
    if (locale != nullptr) args.push_back(Arg(intern(u"locale"), Value::locale(locale)));
    Value d = in.call_free(intern(u"date"), args);
    Value own_format = call(d, u"getformat");
    std::u16string out = own_format.is(Kind::String) ? own_format.as_string() : u"(none)";
    out += call(d, u"'clear'").truthy() ? u"|clear|" : u"|set|";
    out += call(d, u"format", {text(u"yyyy-MM-dd HH:mm:ss.SSS zzzz")}).as_string();
    return out + u"|" + state(d);
  }

  std::u16string new_calendar(const char* locale) {
    Value c = in.call_free(intern(u"ucal"), {Value::locale(locale)});
    return state(c) + utf16(std::to_string(call(c, u"getattr", {constant(u"ucal_firstDayOfWeek")}).as_int()));
  }
};

TEST_F(ModulePaths, NewCalendarsAreWhatUcalOpenMakes) {
  for (const char* locale : {"en_US", "de_DE", "ja_JP@calendar=japanese", "th_TH", "ar_EG", "en_US"}) {
    auto [plain, fast] = both_ways([&] { return new_calendar(locale); });
    EXPECT_EQ(utf8(plain), utf8(fast)) << locale;
  }
}

// A prototype made before the default zone changed is not used after it.
TEST_F(ModulePaths, NewCalendarsFollowTheDefaultZone) {
  new_calendar("en_US");
  set_default_zone(u"Asia/Tokyo");
  auto [plain, fast] = both_ways([&] { return new_calendar("en_US"); });
  set_default_zone(u"America/Los_Angeles");
  EXPECT_EQ(utf8(plain), utf8(fast));
  EXPECT_NE(fast.find(u"Asia/Tokyo"), std::u16string::npos) << utf8(fast);
  auto [plain_back, fast_back] = both_ways([&] { return new_calendar("en_US"); });
  EXPECT_EQ(utf8(plain_back), utf8(fast_back));
  EXPECT_NE(fast_back.find(u"America/Los_Angeles"), std::u16string::npos);
}

// One text a layout of every row, then the same shapes with other digits,
// each read twice so that the second read meets what the first remembered.
TEST_F(ModulePaths, AutomaticDetectionReadsEveryRowAsPlainIcuDoes) {
  const std::u16string texts[] = {
      u"2008-03-01T12:30:45",
      u"2008-03-01T12:30",
      u"2008-03T12:30:45",
      u"2008-03T12:30",
      u"2008-03-01 12:30:45",
      u"2008-03-01 12:30",
      u"2008-03 12:30:45",
      u"2008-03 12:30",
      u"2008-03-01T12:30:45Z",
      u"2008-03-01 12:30:45 PST",
      u"2008-03-01T12:30:45-08:00",
      u"2008-03-01 25:30",
      u"03/01/2008 12:30:45",
      u"03/01/2008 12:30",
      u"03/2008 12:30:45",
      u"03/2008 12:30",
      u"03/01/2008 01:30:45 PM",
      u"03/01/2008 1:30 PM",
      u"03/2008 01:30:45 AM",
      u"03/2008 01:30 am",
      u"2008-03-01",
      u"2008-03",
      u"03/01/2008",
      u"2008/03",
      u"20080301T12:30:45",
      u"20080301T12:30",
      u"200803T12:30:45",
      u"200803T12:30",
      u"01:30:45 PM",
      u"01:30 PM",
      u"12:30:45",
      u"12:30",
      u"Sat, 1 Mar 2008 12:30:45 +0100",
      u"1 Mar 2008 12:30:45 +0100",
      u"Sat Mar 1 12:30:45 PST 2008",
      u"20080301123045",
      u"20080301T123045",
      u"20080301T1230",
      u"20080301T12",
      u"20080301",
      u"200803",
      u"2008",
      u"2008030",
      u"nonsense",
      u"12:30 PST",
      u"20080301T2530",
      u"0001-01-01 00:00",
      u"9999-12-31 23:59:59",
      u"2008-02-30",
      u"13/45/2008",
      u"  2008-03-01",
  };
  for (int variant = 0; variant < 3; ++variant) {
    for (std::u16string input : texts) {
      if (variant > 0) {  // other digits, same shape
        for (char16_t& c : input)
          if (c >= u'0' && c <= u'9' && pick(2) == 0) c = static_cast<char16_t>(u'0' + pick(10));
      }
      for (int repeat = 0; repeat < 2; ++repeat) {
        auto [plain, fast] = both_ways([&] { return made_from(input); });
        ASSERT_EQ(utf8(plain), utf8(fast)) << "date('" << utf8(input) << "')";
      }
    }
  }
}

// Each digit replaced by another of its class, so that the text keeps its
// shape and meets what detection remembered for it.
std::u16string same_shape(std::u16string input, std::mt19937_64& random) {
  const std::u16string_view classes[] = {u"0", u"1", u"2", u"34", u"56789"};
  for (char16_t& c : input) {
    if (c < u'0' || c > u'9') continue;
    for (std::u16string_view digits : classes)
      if (digits.find(c) != std::u16string_view::npos) {
        c = digits[std::uniform_int_distribution<size_t>(0, digits.size() - 1)(random)];
        break;
      }
  }
  return input;
}

// Texts no layout reads, whose layouts the rules refuse before the engine
// reads them (a leading number too short for a year) or after it read a part
// (which the shortcuts and ICU may read to different lengths): the date is
// left cleared with the zone's offsets as its clear leaves them, whichever
// way, which a write of one offset then resolves with.
TEST_F(ModulePaths, RefusedLayoutsLeaveTheOffsetsTheClearLeaves) {
  for (const char16_t* input : {u"2-x", u"2mA:s", u"2 m", u"5 x 2008"}) {
    for (int reading = 0; reading < 2; ++reading) {
      auto [plain, fast] = both_ways([&] {
        Value d = in.call_free(intern(u"date"), {text(input)});
        call(d, u"dstOffset=", {Value::integer(3600000)});
        return state(d);
      });
      EXPECT_EQ(utf8(plain), utf8(fast)) << utf8(input);
    }
  }
}

// What a remembered winner reads against the whole list read in order: texts
// of every row whose shape holds values a date takes and values it does not
// (month 13, day 45, hour 25, minute 60), and texts no candidate reads, each
// in several locales, default zones and default hours.
TEST_F(ModulePaths, RememberedWinnersReadAsTheWholeListDoes) {
  const std::u16string texts[] = {
      u"2008-03-01 12:30",
      u"2008-13-45 25:60",
      u"2008-03-01T12:30:45",
      u"2008-03-01T24:00:00Z",
      u"03/01/2008 12:30",
      u"13/45/2008 01:30 PM",
      u"03/01/2008 25:30 AM",
      u"03/2008 12:30",
      u"2008-03-01",
      u"2008-13",
      u"03/01/2008",
      u"2008/13",
      u"12:30",
      u"25:30",
      u"12:30:45 PM",
      u"01:30 PM",
      u"24:60:60",
      u"20080301T12:30",
      u"200813T25:30",
      u"1 Mar 2008 12:30:45 +0100",
      u"12:30 PST",
      u"2008-03-01 12:30 PDT",
      u"20080301",
      u"1230",
      u"-:-",
      u"2008133125",
      u"20080301123045",
      u"200803011230451",
      u"20081345T2530",
      u"20080301T12:30:45",
      u"20080301T12:3000000",
      u"2008-03-011111111",
      u"99999999",
      // values refused by their range, then ones of the same shape that a date takes
      u"2017-02-29 12:30",
      u"2016-02-29 12:30",
      u"2008-06-31",
      u"2008-07-31",
      u"2008-03-01 12:60",
      u"2008-03-01 12:50",
      u"20170229T1230",
      u"20160229T1230",
      u"06/31/2008 12:30",
      u"07/31/2008 12:30",
      u"2008-03-01T12:30:45+1900",
      u"2008-03-01T12:30:45+1800",
      // what the table leaves unread or reads only in part
      u"2008-03-01 12:30 junk",
      u"2008-03-01 12:30 PM",
      u"2008-03-01T12:30:45.123",
      u"01.03.2008",
      // a layout that starts with a year refused for the digits that start the text
      u"1.3.2008",
      u"1-3-2008",
      u"-1.3.2008",
      u"12.3.2008 12:30",
      u"2008.3.1",
      u"3/1/08",
      u"2008-061",
      u"Sat, 1 Mar 2008 12:30:45 -0800",
      u"2008-03-01 12:30:45 CET",
      u"10pm",
      u"2008/03/01 12:30",
      u"2008-003",
      u"08-03-01",
  };
  // Markers of another locale can change the winner, so each text meets
  // them after and before the same shape in en_US.
  const char* locales[] = {"en_US", "ja_JP@calendar=japanese", "en_US", "de_DE", "ar_EG"};
  const char16_t* zones[] = {u"America/Los_Angeles", u"Asia/Kolkata", u"Pacific/Apia"};
  const Value hours[] = {Value(), Value::integer(12), Value::integer(0)};
  for (const std::u16string& input : texts) {
    for (int variant = 0; variant < 4; ++variant) {
      std::u16string shaped = variant == 0 ? input : same_shape(input, random);
      for (const char* locale : locales) {
        set_default_zone(zones[pick(std::size(zones))]);
        threadvar_set(intern(u"__date_defhour__"), hours[pick(std::size(hours))]);
        auto [plain, fast] = both_ways([&] { return made_from(shaped, locale); });
        ASSERT_EQ(utf8(plain), utf8(fast)) << "date('" << utf8(shaped) << "', -locale=" << locale << ")";
      }
    }
  }
  set_default_zone(u"America/Los_Angeles");
  threadvar_set(intern(u"__date_defhour__"), Value());
}

// Wall-clock times that a change of offset in the default zone repeats or
// skips, as texts that detection reads, as named parts, and as setters on a
// date of the same day.
TEST_F(ModulePaths, RepeatedAndSkippedWallClockTimesAsPlainIcu) {
  struct Part {
    const char16_t* name;
    const char16_t* field;
    int64_t shift;  // the month is 1 to 12 for scripts, 0 to 11 in the engine
  };
  constexpr Part kParts[] = {{u"year", u"ucal_year", 0},
                             {u"month", u"ucal_month", 1},
                             {u"day", u"ucal_dayofmonth", 0},
                             {u"hour", u"ucal_hourofday", 0},
                             {u"minute", u"ucal_minute", 0}};
  for (const std::u16string& zone : kChangingZones) {
    set_default_zone(zone);
    for (double wall : walls_around_changes(zone)) {
      std::u16string input = written(wall, u"GMT", u"yyyy-MM-dd HH:mm");
      Value gmt = calendar(wall, u"GMT");
      Args parts;
      for (const Part& part : kParts) {
        int64_t value = call(gmt, u"get", {constant(part.field)}).as_int() + part.shift;
        parts.push_back(Arg(intern(part.name), Value::integer(value)));
      }
      auto [plain, fast] = both_ways([&] {
        Value set_later = in.call_free(intern(u"date"), {text(input.substr(0, 10))});
        call(set_later, u"hour=", {parts[3].value});
        call(set_later, u"minute=", {parts[4].value});
        return made_from(input) + u"|" + state(in.call_free(intern(u"date"), parts)) + u"|" +
               state(set_later);
      });
      ASSERT_EQ(utf8(plain), utf8(fast)) << "'" << utf8(input) << "' in " << utf8(zone);
    }
  }
  set_default_zone(u"America/Los_Angeles");
}

TEST_F(ModulePaths, DefaultHourAndDaysBetweenAsPlainIcu) {
  threadvar_set(intern(u"__date_defhour__"), Value::integer(12));
  for (const char16_t* input : {u"2008-03-01", u"03/01/2008", u"20080301", u"2008-03-09", u"2008-11-02"}) {
    auto [plain, fast] = both_ways([&] { return made_from(input); });
    EXPECT_EQ(utf8(plain), utf8(fast)) << utf8(input);
  }
  threadvar_set(intern(u"__date_defhour__"), Value());
  const std::pair<const char16_t*, const char16_t*> spans[] = {
      {u"2008-03-01 12:30", u"2008-03-02 12:30"}, {u"2008-03-08 02:30", u"2008-03-10 02:29"},
      {u"2008-03-01 12:30", u"2108-03-01 12:30"}, {u"2108-03-01 12:30", u"2008-03-01 12:30"},
      {u"2008-11-01 01:30", u"2008-11-02 01:30"},
  };
  for (const auto& [from, to] : spans) {
    for (const char16_t* method : {u"daysBetween", u"businessDaysBetween", u"hoursBetween"}) {
      auto [plain, fast] = both_ways([&, &from = from, &to = to] {
        Value a = in.call_free(intern(u"date"), {text(from)});
        Value b = in.call_free(intern(u"date"), {text(to)});
        return call(a, method, {b}).as_int();
      });
      EXPECT_EQ(plain, fast) << utf8(method) << " " << utf8(from) << " to " << utf8(to);
    }
  }
}

// Remembered conversions give what converting afresh gives, for formats of
// every code, also after the memory has started afresh.
TEST_F(ModulePaths, RememberedLegacyConversionsAreTheConversions) {
  const char16_t* codes[] = {u"%%",  u"%_",  u"%D",  u"%Q",  u"%q",    u"%r",  u"%T",  u"%-D", u"%-Q",
                             u"%-r", u"%-T", u"%d",  u"%h",  u"%H",    u"%M",  u"%m",  u"%p",  u"%S",
                             u"%w",  u"%W",  u"%y",  u"%Y",  u"%z",    u"%-d", u"%-h", u"%-H", u"%-M",
                             u"%-m", u"%-S", u"%-w", u"%-W", u"%-y",   u"%a",  u"%A",  u"%b",  u"%B",
                             u"%x",  u" ",   u"-",   u"'",   u"Week ", u"%"};
  Value d = in.call_free(intern(u"date"), {text(u"2008-03-31 14:05:09")});
  for (int i = 0; i < 700; ++i) {
    std::u16string legacy;
    for (size_t n = pick(5) + 1; n > 0; --n) legacy += codes[pick(std::size(codes))];
    for (int repeat = 0; repeat < 2; ++repeat) {
      auto [plain, fast] = both_ways([&] {
        return call(d, u"fixformat", {text(legacy)}).as_string() + u"|" +
               call(d, u"format", {text(legacy)}).as_string();
      });
      ASSERT_EQ(utf8(plain), utf8(fast)) << utf8(legacy);
    }
  }
}

}  // namespace
}  // namespace tivok9::differential_test
