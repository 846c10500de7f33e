// format and parse: lenient about numbers, strict about literal text, and
// 0 for every text that does not match.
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
      {u"2008-13-01 12:00:00", u"yyyy-MM-dd HH:mm:ss", 19, u"2009-01-01 12:00:00.250"},
      {u"2008-03-01T12:30:45", u"yyyy-MM-dd'T'HH:mm:ss", 19, u"2008-03-01 12:30:45.250"},
      {u"2008-03-01 12:30:45", u"yyyy-MM-dd'T'HH:mm:ss", 0, nullptr},  // a space is no 'T'
      {u"2008-03-01T12:30:45", u"yyyy-MM-dd HH:mm:ss", 0, nullptr},
      {u"03/01/2008 09:05:07 PM", u"MM/dd/yyyy hh:mm:ss a", 22, u"2008-03-01 21:05:07.250"},
      {u"03/01/2008 09:05:07 pm", u"MM/dd/yyyy hh:mm:ss a", 22, u"2008-03-01 21:05:07.250"},
      {u"03/01/2008 09:05:07 PST", u"MM/dd/yyyy hh:mm:ss a", 0, nullptr},  // P is no PM
      {u"14:24:10 PDT", u"hh:mm:ss a", 0, nullptr},
      {u"20080301", u"yyyyMMdd", 8, u"2008-03-01 14:05:09.250"},
      {u"2008", u"yyyyMM", 0, nullptr},  // ICU alone: August 2020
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
  EXPECT_EQ(failure_of([&] { call(c, u"format", {text(u"yyyy"), Value()}); }).code(), code::kTypeConstraint);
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
