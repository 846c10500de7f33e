// Zone switching and the checks on zone and locale identifiers.
#include "calendar_fixture.h"
#include "engine/engine.h"
#include "engine/fast_paths.h"

namespace tivok9::engine_test {
namespace {

using ZonesTest = CalendarTest;

// 14:05 PDT is 06:05 the next day in Tokyo; hour 1 there is 16:05 GMT on
// 2008-03-31. ICU alone writes the hour into the old zone's stale fields
// whenever they were resolved before the switch.
TEST_F(ZonesTest, SetAfterSwitchWritesTheNewZonesWallClock) {
  struct Case {
    const char* before_switch;
    // Runs between make() and the zone switch, so that each case leaves the calendar's fields in a
    // different state before the switch. The fixture passes itself as the first argument, for its
    // call and field helpers.
    std::function<void(EngineCalls&, const Value&)> touch;
  } cases[] = {
      {"nothing", [](EngineCalls&, const Value&) {}},
      {"a read", [](EngineCalls& t, const Value& c) { t.call(c, u"get", {t.field(u"ucal_year")}); }},
      {"a set and the time",
       [](EngineCalls& t, const Value& c) {
         // Months count from 0, so 2 is March, the month the calendar already shows. The set
         // leaves the date as it was, and all three cases must end at the same moment.
         t.call(c, u"set", {t.field(u"ucal_month"), Value::integer(2)});
         t.call(c, u"time");
       }},
  };
  for (const Case& k : cases) {
    Value c = make();
    k.touch(*this, c);
    call(c, u"settimezone", {text(u"Asia/Tokyo")});
    set(c, u"ucal_hourofday", Value::integer(1));
    // 1206979509250 is 2008-03-31 16:05:09.250 GMT, which is 01:05:09.250 on 1 April in Tokyo. An
    // hour written into Los Angeles fields would keep 31 March, so the moment and the text are
    // both checked.
    EXPECT_EQ(time(c), 1206979509250.0) << "after " << k.before_switch;
    EXPECT_EQ(stamp(c), u"2008-04-01 01:05:09.250") << "after " << k.before_switch;
  }
}

TEST_F(ZonesTest, UnknownZonesAreRefusedAndChangeNothing) {
  using namespace std::string_literals;
  // The s suffix keeps the length of each literal. Without it the name with the embedded NUL would
  // end at "America/Los_Angeles" and be a known zone. "gmt" and "Asia/Tokyo " differ from accepted
  // names only in case and in a trailing space.
  for (const std::u16string& name : {u"Mars/Olympus"s, u""s, u"Etc/Unknown"s, u"gmt"s,
                                     u"America/Los_Angeles\0x"s, u"GMT+99:00"s, u"Asia/Tokyo "s}) {
    Value c = make();
    // Paris is not the default zone, so a refusal that fell back to the default, or to the zone
    // the calendar was made in, would show in the zone check below.
    call(c, u"settimezone", {text(u"Europe/Paris")});
    Failure refused = failure_of([&] { call(c, u"settimezone", {Value::string(name)}); });
    EXPECT_EQ(refused.code(), code::kInvalidParameter) << utf8(name);
    EXPECT_EQ(refused.message(), u"Unknown time zone: " + name);
    EXPECT_EQ(zone(c), u"Europe/Paris");
    EXPECT_EQ(time(c), kNow);
  }
}

TEST_F(ZonesTest, CustomOffsetsAndGmtAreAccepted) {
  Value c = make();
  EXPECT_TRUE(call(c, u"inDaylightTime").as_bool());
  call(c, u"settimezone", {text(u"GMT-08:00")});
  EXPECT_EQ(zone(c), u"GMT-08:00");
  // Eight hours west of GMT in milliseconds: -8 * 3600000. A custom offset has no daylight rule,
  // so the same moment reads 13:05 here where Los Angeles, at seven hours in March, read 14:05.
  EXPECT_EQ(get(c, u"ucal_zoneOffset"), -28800000);
  EXPECT_FALSE(call(c, u"inDaylightTime").as_bool());
  EXPECT_EQ(stamp(c), u"2008-03-31 13:05:09.250");
  call(c, u"settimezone", {text(u"GMT")});
  EXPECT_EQ(zone(c), u"GMT");
  EXPECT_EQ(stamp(c), u"2008-03-31 21:05:09.250");
  EXPECT_EQ(time(c), kNow);
}

// 2008-11-02 01:30 in Los Angeles comes twice, first in PDT (08:30 GMT);
// 2008-03-09 02:30 does not come at all and reads as 03:30 PDT (10:30 GMT).
// Every calendar reads them so, however it was made.
TEST_F(ZonesTest, RepeatedWallTimesAreTheEarlierMomentSkippedOnesMoveForward) {
  struct Way {
    const char* name;
    std::function<Value()> make;
  } ways[] = {
      {"new", [&] { return make(); }},
      {"new without the fast paths",
       [&] {
         // The switch belongs to the engine, not to a calendar, so it is off only while make()
         // runs. The parse that follows has the fast paths enabled again.
         engine::set_fast_paths_enabled(false);
         Value c = make();
         engine::set_fast_paths_enabled(true);
         return c;
       }},
      {"copied", [&] { return call(make(), u"asCopy"); }},
      {"rezoned",
       [&] {
         Value c = make();
         call(c, u"settimezone", {text(u"Asia/Tokyo")});
         // The calendar is back in its first zone, but through two switches. Whatever a switch
         // does to the calendar must not alter how repeated and skipped times are read.
         call(c, u"settimezone", {text(u"America/Los_Angeles")});
         return c;
       }},
      {"made after the default zone changed",
       [&] {
         // Ends on Los Angeles again, because the wall times below are meant there and later
         // calendars take the default too.
         engine::set_default_zone(u"Asia/Tokyo");
         engine::set_default_zone(u"America/Los_Angeles");
         return make();
       }},
  };
  struct Case {
    const char16_t* wall;
    double moment;
  } cases[] = {
      {u"2008-11-02 00:59", 1225612740000.0}, {u"2008-11-02 01:00", 1225612800000.0},
      {u"2008-11-02 01:30", 1225614600000.0}, {u"2008-11-02 01:59", 1225616340000.0},
      {u"2008-11-02 02:00", 1225620000000.0}, {u"2008-03-09 02:30", 1205058600000.0},
  };
  for (const Way& way : ways) {
    for (const Case& k : cases) {
      Value c = way.make();
      // The text names seconds and milliseconds as well. Fields a pattern leaves out come from the
      // calendar, which would add its own 9.250 seconds to every expected moment.
      ASSERT_GT(parse(c, std::u16string(k.wall) + u":00.000", kStamp), 0);
      EXPECT_EQ(time(c), k.moment) << way.name << " " << utf8(k.wall);
    }
  }
}

// ICU's own test also asks whether the zone observes daylight time in the
// current year, so it denied it for zones that have stopped since.
TEST_F(ZonesTest, InDaylightTimeIsTheDaylightOffsetAtTheMoment) {
  // Sao Paulo and Lord Howe have their summer in January, and Tehran observed daylight time in
  // 2008 but not in 2007, so neither the month nor the zone alone gives the answer.
  struct Case {
    const char16_t* zone;
    const char16_t* wall;
    bool daylight;
  } cases[] = {
      {u"Europe/Moscow", u"2007-07-01 12:00", true},       {u"Europe/Moscow", u"2007-01-15 12:00", false},
      {u"America/Sao_Paulo", u"2010-01-15 12:00", true},   {u"America/Sao_Paulo", u"2010-07-15 12:00", false},
      {u"Asia/Tehran", u"2008-06-01 12:00", true},         {u"Asia/Tehran", u"2007-06-01 12:00", false},
      {u"America/Los_Angeles", u"2008-07-04 12:00", true}, {u"GMT", u"2008-07-04 12:00", false},
      {u"Australia/Lord_Howe", u"2008-01-15 12:00", true},
  };
  for (const Case& k : cases) {
    Value c = make();
    // The zone is set before the parse so that the wall time is read in it.
    call(c, u"settimezone", {text(k.zone)});
    ASSERT_GT(parse(c, k.wall, u"yyyy-MM-dd HH:mm"), 0);
    EXPECT_EQ(call(c, u"inDaylightTime").as_bool(), k.daylight) << utf8(k.zone) << " " << utf8(k.wall);
    // Compared with zero and not with an hour, since Lord Howe moves its clocks by 30 minutes
    // only.
    EXPECT_EQ(get(c, u"ucal_dstOffset") != 0, k.daylight) << utf8(k.zone) << " " << utf8(k.wall);
  }
}

TEST_F(ZonesTest, DefaultZoneIsCheckedThenUsedForNewCalendars) {
  // The refused name must leave the earlier default in force, which the next calendar shows.
  EXPECT_EQ(failure_of([] { engine::set_default_zone(u"Mars/Olympus"); }).code(), code::kInvalidParameter);
  EXPECT_EQ(zone(make()), u"America/Los_Angeles");
  engine::set_default_zone(u"Asia/Tokyo");
  EXPECT_EQ(zone(make()), u"Asia/Tokyo");
  // The default outlives this test, and other tests expect Los Angeles.
  engine::set_default_zone(u"America/Los_Angeles");
}

TEST(LocalesTest, KnownLocalesInCanonicalFormOthersRefused) {
  struct Case {
    const char* id;
    const char* canonical;
  } accepted[] = {{"en_US", "en_US"}, {"fr_FR", "fr_FR"},
                  {"de", "de"},       {"ja_JP", "ja_JP"},
                  {"en-US", "en_US"}, {"de_DE@collation=phonebook", "de_DE@collation=phonebook"}};
  // A hyphen becomes an underscore, while a keyword after the @ is kept as it is.
  for (const Case& k : accepted) EXPECT_EQ(engine::canonical_locale(k.id), k.canonical);
  // Well-formed is not enough: "xx_YY" and "zz" have the shape of a locale and are refused like
  // the malformed ones. For the empty id the message ends after the colon and space.
  for (const char* id : {"xx_YY", "not a locale", "", "zz"}) {
    Failure refused = failure_of([&] { engine::canonical_locale(id); });
    EXPECT_EQ(refused.code(), code::kInvalidParameter) << id;
    EXPECT_EQ(refused.message(), u"Unknown locale: " + utf16(id));
  }
}

}  // namespace
}  // namespace tivok9::engine_test
