// Zone switching and the checks on zone and locale identifiers.
#include "calendar_fixture.h"
#include "engine/engine.h"

namespace tivok9::engine_test {
namespace {

using ZonesTest = CalendarTest;

// 14:05 PDT is 06:05 the next day in Tokyo; hour 1 there is 16:05 GMT on
// 2008-03-31. ICU alone writes the hour into the old zone's stale fields
// whenever they were resolved before the switch.
TEST_F(ZonesTest, SetAfterSwitchWritesTheNewZonesWallClock) {
  struct Case {
    const char* before_switch;
    std::function<void(EngineCalls&, const Value&)> touch;
  } cases[] = {
      {"nothing", [](EngineCalls&, const Value&) {}},
      {"a read", [](EngineCalls& t, const Value& c) { t.call(c, u"get", {t.field(u"ucal_year")}); }},
      {"a set and the time", [](EngineCalls& t, const Value& c) {
         t.call(c, u"set", {t.field(u"ucal_month"), Value::integer(2)});
         t.call(c, u"time");
       }},
  };
  for (const Case& k : cases) {
    Value c = make();
    k.touch(*this, c);
    call(c, u"settimezone", {text(u"Asia/Tokyo")});
    set(c, u"ucal_hourofday", Value::integer(1));
    EXPECT_EQ(time(c), 1206979509250.0) << "after " << k.before_switch;
    EXPECT_EQ(stamp(c), u"2008-04-01 01:05:09.250") << "after " << k.before_switch;
  }
}

TEST_F(ZonesTest, UnknownZonesAreRefusedAndChangeNothing) {
  using namespace std::string_literals;
  for (const std::u16string& name : {u"Mars/Olympus"s, u""s, u"Etc/Unknown"s, u"gmt"s,
                                     u"America/Los_Angeles\0x"s, u"GMT+99:00"s, u"Asia/Tokyo "s}) {
    Value c = make();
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
  EXPECT_EQ(get(c, u"ucal_zoneOffset"), -28800000);
  EXPECT_FALSE(call(c, u"inDaylightTime").as_bool());
  EXPECT_EQ(stamp(c), u"2008-03-31 13:05:09.250");
  call(c, u"settimezone", {text(u"GMT")});
  EXPECT_EQ(zone(c), u"GMT");
  EXPECT_EQ(stamp(c), u"2008-03-31 21:05:09.250");
  EXPECT_EQ(time(c), kNow);
}

TEST_F(ZonesTest, DefaultZoneIsCheckedThenUsedForNewCalendars) {
  EXPECT_EQ(failure_of([] { engine::set_default_zone(u"Mars/Olympus"); }).code(), code::kInvalidParameter);
  EXPECT_EQ(zone(make()), u"America/Los_Angeles");
  engine::set_default_zone(u"Asia/Tokyo");
  EXPECT_EQ(zone(make()), u"Asia/Tokyo");
  engine::set_default_zone(u"America/Los_Angeles");
}

TEST(LocalesTest, KnownLocalesInCanonicalFormOthersRefused) {
  struct Case {
    const char* id;
    const char* canonical;
  } accepted[] = {{"en_US", "en_US"}, {"fr_FR", "fr_FR"}, {"de", "de"},
                  {"ja_JP", "ja_JP"}, {"en-US", "en_US"}, {"de_DE@collation=phonebook", "de_DE@collation=phonebook"}};
  for (const Case& k : accepted) EXPECT_EQ(engine::canonical_locale(k.id), k.canonical);
  for (const char* id : {"xx_YY", "not a locale", "", "zz"}) {
    Failure refused = failure_of([&] { engine::canonical_locale(id); });
    EXPECT_EQ(refused.code(), code::kInvalidParameter) << id;
    EXPECT_EQ(refused.message(), u"Unknown locale: " + utf16(id));
  }
}

}  // namespace
}  // namespace tivok9::engine_test
