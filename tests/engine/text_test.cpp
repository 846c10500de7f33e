// format and parse: strict about literal text and about the range of each
// field read, and 0 for every text that does not match.
#include "calendar_fixture.h"

namespace tivok9::engine_test {
namespace {

using TextTest = CalendarTest;

TEST_F(TextTest, ParseReturnsThePositionOrZero) {
  struct Case {
    const char16_t* input;
    const char16_t* pattern;
    int64_t reached;
    const char16_t* after;  // the calendar afterwards; the pinned moment when the parse fails
  } cases[] = {
      {u"2008-03-01 12:30:45", u"yyyy-MM-dd HH:mm:ss", 19, u"2008-03-01 12:30:45.250"},
      {u"2008-3-1 7:05:00", u"yyyy-MM-dd HH:mm:ss", 16, u"2008-03-01 07:05:00.250"},
      // a value beyond its field's range does not carry: the text names no such date
      {u"2008-13-01 12:00:00", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2013-02-29 12:00:00", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2012-02-29 12:00:00", u"yyyy-MM-dd HH:mm:ss", 19, u"2012-02-29 12:00:00.250"},
      {u"2008-04-31", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-03-00", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-03-01 24:00:00", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2008-03-01 12:60:00", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2008-03-01 12:30:60", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"03/01/2008 13:05 PM", u"MM/dd/yyyy hh:mm a", 0, nullptr},
      {u"03/01/2008 12:05 AM", u"MM/dd/yyyy hh:mm a", 19, u"2008-03-01 00:05:09.250"},
      {u"2008-03-01 12:30 +1900", u"yyyy-MM-dd HH:mm Z", 0, nullptr},  // offsets reach 18 hours
      {u"2008-03-01 12:30 +1800", u"yyyy-MM-dd HH:mm Z", 22, u"2008-03-01 12:30:09.250"},  // in that offset
      // 45 BC, as ICU's lenient year reads it; a skipped wall time moves on
      {u"-0044-03-15", u"yyyy-MM-dd", 11, u"0045-03-15 14:05:09.250"},
      {u"2008-03-09 02:30", u"yyyy-MM-dd HH:mm", 16, u"2008-03-09 03:30:09.250"},
      {u"2008-03-01T12:30:45", u"yyyy-MM-dd'T'HH:mm:ss", 19, u"2008-03-01 12:30:45.250"},
      {u"2008-03-01 12:30:45", u"yyyy-MM-dd'T'HH:mm:ss", 0, nullptr},  // a space is no 'T'
      {u"2008-03-01T12:30:45", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"03/01/2008 09:05:07 PM", u"MM/dd/yyyy hh:mm:ss a", 22, u"2008-03-01 21:05:07.250"},
      {u"03/01/2008 09:05:07 pm", u"MM/dd/yyyy hh:mm:ss a", 22, u"2008-03-01 21:05:07.250"},
      {u"03/01/2008 09:05:07 PST", u"MM/dd/yyyy hh:mm:ss a", 0, nullptr},  // P is no PM
      {u"14:24:10 PDT", u"hh:mm:ss a", 0, nullptr},
      {u"20080301", u"yyyyMMdd", 8, u"2008-03-01 14:05:09.250"},
      {u"2008", u"yyyyMM", 0, nullptr},      // ICU alone: August 2020
      {u"200803", u"yyyyMMdd", 0, nullptr},  // ICU alone: 2020-08-03
      {u"2008030", u"yyyyMMdd", 0, nullptr},
      {u"20080301T1230", u"yyyyMMdd'T'HHmm", 13, u"2008-03-01 12:30:09.250"},
      {u"20080301T123", u"yyyyMMdd'T'HHmm", 0, nullptr},
      {u"20080301", u"yyyyMMddHHmmss", 0, nullptr},
      {u"NaN", u"yyyy", 0, nullptr},
      {u"nan", u"yyyy", 0, nullptr},
      {u"\u221E", u"yyyy", 0, nullptr},
      {u"-\u221E", u"yyyy", 0, nullptr},
      {u"2008-03-NaN", u"yyyy-MM-dd", 0, nullptr},
      {u"nano 2008", u"'nano' yyyy", 9, u"2008-03-31 14:05:09.250"},
      {u"March 2008", u"MMMM yyyy", 10, u"2008-03-31 14:05:09.250"},
      {u"junk", u"yyyy-MM-dd", 0, nullptr},
      {u"", u"yyyy", 0, nullptr},
      {u"2008", u"", 0, nullptr},
      {u"2008", u"'", 0, nullptr},
  };
  for (const Case& k : cases) {
    Value c = make();
    EXPECT_EQ(parse(c, k.input, k.pattern), k.reached) << utf8(k.input) << " / " << utf8(k.pattern);
    EXPECT_EQ(stamp(c), k.after ? k.after : u"2008-03-31 14:05:09.250") << utf8(k.input);
  }
}

// ICU keeps a number in an int32 and its julian day too: beyond them it
// wraps or truncates without a word, and it leaves a moment just beyond its
// range unusable. Those texts do not match, and neither do values beyond
// their field's range. The calendar starts at 2008-03-31 14:05:09.250 (Los Angeles);
// near the ends of the range a double holds the moment to 32 ms only, so
// these stamps stop at the second.
TEST_F(TextTest, ParseRefusesNumbersIcuCannotHold) {
  constexpr const char16_t* kEra = u"yyyy-MM-dd HH:mm:ss G";
  struct Case {
    const char16_t* input;
    const char16_t* pattern;
    int64_t reached;
    const char16_t* after;  // nullptr: refused, the calendar as it was
  } cases[] = {
      // a day, a second beyond int32
      {u"2008-03-011234567890123456789012345", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-03-12345678901", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-03-01 12:30:4000000000", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2008-03-01 12:30:2147483648", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2008-03-01 12:30:-2147483649", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      // the largest that fit are beyond the field's range
      {u"2008-03-01 12:30:2147483647", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2008-03-01 12:30:-2147483648", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"2008-03-0000000000000000000001", u"yyyy-MM-dd", 30, u"2008-03-01 14:05:09 AD"},  // zeros add nothing
      // full-width digits are digits to ICU
      {u"2008-03-\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19\uFF10\uFF11", u"yyyy-MM-dd", 0,
       nullptr},
      // ICU's number parser reads exponents, past a bidi mark too
      {u"2008-1E10", u"yyyy-dd", 0, nullptr},
      {u"2008-1\u200EE10", u"yyyy-dd", 0, nullptr},
      {u"2008-1E-3", u"yyyy-dd", 0, nullptr},  // 0.001 would be made up
      {u"2008-1E3", u"yyyy-dd", 0, nullptr},
      {u"2008-1E1", u"yyyy-dd", 8, u"2008-03-10 14:05:09 AD"},
      {u"2008 715827884", u"yyyy Q", 0, nullptr},  // the quarter times three leaves int32
      // days that fit int32 but not the julian day: wrapped, or just beyond
      {u"2008-03-2147483647", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-03-2140000000", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-03-999999999", u"yyyy-MM-dd", 0, nullptr},
      {u"0001-01-2000000000", u"yyyy-MM-dd", 0, nullptr},
      {u"5000000-01--1800000000", u"yyyy-MM-dd", 0, nullptr},
      {u"2008-2000000000", u"yyyy-MM", 0, nullptr},
      {u"2008-60000000", u"yyyy-MM", 0, nullptr},
      // years: ICU wraps far beyond its range, and leaves a moment just beyond it as it is
      {u"999999999-03-01", u"yyyy-MM-dd", 0, nullptr},
      {u"99999999-03-01", u"yyyy-MM-dd", 0, nullptr},
      {u"5890000-01-01", u"yyyy-MM-dd", 0, nullptr},
      {u"5828964-01-01", u"yyyy-MM-dd", 0, nullptr},
      {u"5828963-12-19 15:59:59", u"yyyy-MM-dd HH:mm:ss", 22, u"5828963-12-19 15:59:59 AD"},
      {u"5828963-12-19 16:00:00", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},  // the last moment, plus 250 ms
      {u"5838270-09-19 16:07:02 BC", u"yyyy-MM-dd HH:mm:ss G", 25, u"5838270-09-19 16:07:02 BC"},
      {u"5838270-09-19 16:07:01 BC", u"yyyy-MM-dd HH:mm:ss G", 0, nullptr},
      {u"5900000 BC", u"yyyy G", 0, nullptr},
      {u"5000000 BC", u"yyyy G", 10, u"5000000-03-31 14:05:09 BC"},
      // there a double holds every 16th millisecond: a moment that shows another second than the text's
      // is refused, one whose milliseconds alone the text did not name is read
      {u"3132008-08-03 14:05:09.000", u"yyyy-MM-dd HH:mm:ss.SSS", 0, nullptr},
      {u"3132008-08-03 14:05:08.000", u"yyyy-MM-dd HH:mm:ss.SSS", 26, u"3132008-08-03 14:05:08 AD"},
      {u"3132008-08-03 14:05:09", u"yyyy-MM-dd HH:mm:ss", 22, u"3132008-08-03 14:05:09 AD"},
      // ICU takes a minus sign after the pattern's whitespace for a separator and
      // reads the number unsigned: a negative number alone is not read, and a
      // number after a hyphen is checked as ICU reads it
      {u"31 March -2008", u"d MMMM yyyy", 0, nullptr},
      {u"2008 03 -5", u"yyyy MM dd", 0, nullptr},
      {u"31 March \u22122008", u"d MMMM yyyy", 14, u"2009-03-31 14:05:09 BC"},  // a minus ICU reads
      {u"31 March -07002008", u"d MMMM yyyy", 0, nullptr},                      // ICU alone: 4756973 BC
      {u"31 March-07002008", u"d MMMM yyyy", 0, nullptr},
      {u"31 March-2008", u"d MMMM yyyy", 13, u"2008-03-31 14:05:09 AD"},
      {u"31 March, -2008", u"d MMMM, yyyy", 15, u"2009-03-31 14:05:09 BC"},  // read as a sign
      {u"-2008-03-31", u"yyyy-MM-dd", 11, u"2009-03-31 14:05:09 BC"},
      {u"March at -2008", u"MMMM' at 'yyyy", 14, u"2009-03-31 14:05:09 BC"},
      {u"March -2008", u"MMMM  yyyy", 0, nullptr},
      {u"March -2008", u"MMMM' 'yyyy", 0, nullptr},
      // a run gives each field its width and leaves the rest of the digits
      {u"20080301123012", u"yyyyMMddHHmmss", 14, u"2008-03-01 12:30:12 AD"},
      {u"200803011230123456789012", u"yyyyMMddHHmmss", 14, u"2008-03-01 12:30:12 AD"},
  };
  for (const Case& k : cases) {
    Value c = make();
    EXPECT_EQ(parse(c, k.input, k.pattern), k.reached) << utf8(k.input) << " / " << utf8(k.pattern);
    EXPECT_EQ(stamp(c, kEra), k.after ? k.after : u"2008-03-31 14:05:09 AD") << utf8(k.input);
  }
}

// ICU scales a fraction of a second by ten to the power of its digits less
// three, in an int32: from 13 digits on the power wraps, from 35 on to zero,
// and ICU divides by it.
TEST_F(TextTest, ParseRefusesFractionsIcuCannotScale) {
  struct Case {
    const char16_t* input;
    int64_t reached;
    const char16_t* after;  // nullptr: refused, the calendar as it was
  } cases[] = {
      {u"12:30:45.00000000000000000000000000000000000000001", 0, nullptr},
      {u"12:30:45.0000000000001", 0, nullptr},
      {u"12:30:45.123456789012", 0, nullptr},  // beyond int32 before scaling
      {u"12:30:45.9E8", 0, nullptr},           // two digits: 9E8 times ten
      {u"12:30:45.000000000123", 21, u"2008-03-31 12:30:45.000"},
      {u"12:30:45.123456789", 18, u"2008-03-31 12:30:45.123"},
  };
  for (const Case& k : cases) {
    Value c = make();
    EXPECT_EQ(parse(c, k.input, u"HH:mm:ss.S"), k.reached) << utf8(k.input);
    EXPECT_EQ(stamp(c), k.after ? k.after : u"2008-03-31 14:05:09.250") << utf8(k.input);
  }
}

// A week of the year is read within the weeks a year can have.
TEST_F(TextTest, ParseReadsWeeksOfTheYearWithinTheirRange) {
  Value c = make();
  EXPECT_EQ(parse(c, u"300000000 2008", u"w yyyy"), 0);
  EXPECT_EQ(parse(c, u"54 2008", u"w yyyy"), 0);
  ASSERT_EQ(parse(c, u"9 2008", u"w yyyy"), 6);
  EXPECT_EQ(get(c, u"ucal_weekOfYear"), 9);
}

// Fields the pattern leaves come from the calendar, so a moment near the end
// of the range refuses a small number that carries it out.
TEST_F(TextTest, ParseRefusesCarryingTheCalendarOutOfRange) {
  Value c = make();
  call(c, u"time=",
       {Value::decimal(183882168921600000.0 - 30 * 86400000.0)});  // the last moment, less 30 days
  std::u16string before = stamp(c, u"yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(parse(c, u"13", u"MM"), 0);
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm:ss"), before);
  EXPECT_EQ(parse(c, u"10", u"MM"), 2);
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm:ss"), u"5828963-10-19 16:00:00");
}

TEST_F(TextTest, ParsedFieldsAreReadInTheZoneSetRightAfter) {
  Value c = make();
  clear(c, u"ucal_millisecond");
  ASSERT_EQ(parse(c, u"2008-03-01 12:30:45", u"yyyy-MM-dd HH:mm:ss"), 19);
  call(c, u"settimezone", {text(u"GMT")});
  EXPECT_EQ(time(c), 1204374645000.0);  // 2008-03-01 12:30:45 GMT
}

TEST_F(TextTest, ParseReadsAZoneNameIntoTheCalendar) {
  Value c = make();
  clear(c, u"ucal_millisecond");
  ASSERT_EQ(parse(c, u"2008-03-01 12:30:45 EST", u"yyyy-MM-dd HH:mm:ss z"), 23);
  EXPECT_EQ(time(c), 1204392645000.0);  // 17:30:45 GMT
}

TEST_F(TextTest, FormatsInTheCalendarsZoneAndLocale) {
  Value c = make();
  EXPECT_EQ(stamp(c, u"EEEE d MMMM yyyy HH:mm zzz"), u"Monday 31 March 2008 14:05 PDT");
  EXPECT_EQ(stamp(c, u"EEEE d MMMM", Value::locale("fr_FR")), u"lundi 31 mars");
  EXPECT_EQ(stamp(c, u"EEEE d MMMM", Value::locale("de")), u"Montag 31 März");
  EXPECT_EQ(stamp(c, u"''yyyy'' 'o''clock'"), u"'2008' o'clock");
  EXPECT_EQ(stamp(c, u""), u"");
  EXPECT_EQ(failure_of([&] { call(c, u"format", {text(u"yyyy"), Value()}); }).code(), code::kNoMethod);
}

// Locales with their own calendars (Buddhist in Thailand, the Japanese
// imperial one on request) must not change the year a date reads or writes.
TEST_F(TextTest, EveryLocaleUsesTheGregorianCalendar) {
  for (const char* id : {"th_TH", "ja_JP@calendar=japanese", "ar_SA"}) {
    Value c = make(Value::locale(id));
    EXPECT_EQ(get(c, u"ucal_year"), 2008) << id;
    EXPECT_EQ(stamp(c, u"G", Value::locale("en_US")), u"AD") << id;
    Value parsed = make();
    EXPECT_EQ(call(parsed, u"parse", {text(u"2551"), text(u"yyyy"), Value::locale(id)}).as_int(), 4) << id;
    EXPECT_EQ(get(parsed, u"ucal_year"), 2551) << id;
  }
  Value c = make();
  EXPECT_EQ(stamp(c, u"yyyy", Value::locale("th_TH")), u"2008");
}

TEST_F(TextTest, TwoDigitYearsFollowThePinnedClock) {
  Value c = make();
  ASSERT_EQ(parse(c, u"03/01/28", u"MM/dd/yy"), 8);
  EXPECT_EQ(get(c, u"ucal_year"), 2028);
  ASSERT_EQ(parse(c, u"03/01/29", u"MM/dd/yy"), 8);
  EXPECT_EQ(get(c, u"ucal_year"), 1929);
}

}  // namespace
}  // namespace tivok9::engine_test
