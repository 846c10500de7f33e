// The moment: time, time=, difference, comparison, copies and the runtime's
// moment_of and make_duration.
#include "calendar_fixture.h"
#include "engine/engine.h"

namespace tivok9::engine_test {
namespace {

using MomentTest = CalendarTest;

// This is 24 hours of elapsed time. A calendar day can be an hour longer or shorter when the
// clocks change.
constexpr double kDay = 86400000.0;

TEST_F(MomentTest, TimeSetterTakesDecimalsAndExactIntegers) {
  Value c = make();
  EXPECT_EQ(time(c), kNow);
  call(c, u"time=", {Value::decimal(1500.0)});
  // 1.5 seconds after the epoch is still the afternoon before in Los Angeles, eight hours behind
  // UTC in winter.
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm:ss.SSS zzz"), u"1969-12-31 16:00:01.500 PST");
  call(c, u"time=", {Value::integer(-86400000)});
  EXPECT_EQ(time(c), -kDay);
  // This integer is larger than 2^53, but a double holds it exactly, so it is accepted. What
  // matters is exactness, not size alone.
  call(c, u"time=", {Value::integer(100000000000000000)});
  EXPECT_EQ(time(c), 1e17);
}

TEST_F(MomentTest, TimeSetterRefusesWhatIsNoMomentAndNeverClamps) {
  Value c = make();
  // NaN and the infinities are no moments at all and count as invalid, whereas finite values past
  // either end overflow. 1.9e17 is just beyond the last moment, about 1.8388e17. 2^53 + 1 lies
  // well within the range but has no exact double, so it is refused instead of being rounded to a
  // neighbour.
  struct Case {
    Value ms;
    int64_t code;
  } cases[] = {
      {Value::decimal(std::nan("")), code::kInvalidParameter},
      {Value::decimal(INFINITY), code::kInvalidParameter},
      {Value::decimal(-INFINITY), code::kInvalidParameter},
      {Value::decimal(1e300), code::kOverflow},
      {Value::decimal(-1e300), code::kOverflow},
      {Value::decimal(1.9e17), code::kOverflow},
      {Value::integer(INT64_MAX), code::kOverflow},
      {Value::integer((int64_t{1} << 53) + 1), code::kInvalidParameter},
      {Value(), code::kNoMethod},  // void binds no required moment
  };
  for (const Case& k : cases) {
    EXPECT_EQ(failure_of([&] { call(c, u"time=", {k.ms}); }).code(), k.code);
    EXPECT_EQ(time(c), kNow);
  }
}

TEST_F(MomentTest, DifferenceCountsWholeUnitsAndMovesTheCalendar) {
  Value c = make();
  double target = kNow + 3 * kDay + 3600000;
  // The target is three days and one hour away, and the leftover hour is not counted.
  EXPECT_EQ(call(c, u"difference", {Value::decimal(target), field(u"ucal_dayofmonth")}).as_int(), 3);
  EXPECT_EQ(time(c), kNow + 3 * kDay);  // ICU leaves the calendar at the last whole unit
  // The count starts from where the previous call left the calendar, three days after kNow, so
  // going back gives -72 hours and not 0.
  EXPECT_EQ(call(c, u"difference", {Value::decimal(kNow), field(u"ucal_hourofday")}).as_int(), -72);
  EXPECT_EQ(failure_of([&] {
              call(c, u"difference", {Value::decimal(std::nan("")), field(u"ucal_year")});
            }).code(),
            code::kInvalidParameter);
}

TEST_F(MomentTest, ComparesMomentsWhateverTheZone) {
  Value a = make();
  Value b = make();
  // Changing the zone alters how the moment is shown, not the moment itself, so both calendars
  // remain equal until one is moved.
  call(b, u"settimezone", {text(u"Asia/Tokyo")});
  EXPECT_EQ(compare(in, a, b), 0);
  EXPECT_TRUE(equals(in, a, b));
  add(b, u"ucal_millisecond", 1);
  EXPECT_EQ(compare(in, a, b), -1);
  EXPECT_EQ(compare(in, b, a), 1);
}

TEST_F(MomentTest, CopyIsIndependentAndKeepsZoneAndFields) {
  Value original = make();
  call(original, u"settimezone", {text(u"Europe/Paris")});
  Value copy = call(original, u"asCopy");
  EXPECT_EQ(zone(copy), u"Europe/Paris");
  EXPECT_EQ(time(copy), kNow);
  // Moving the copy must leave the original alone, which would fail if both shared one underlying
  // calendar.
  add(copy, u"ucal_year", 1);
  EXPECT_EQ(time(original), kNow);
  EXPECT_EQ(get(copy, u"ucal_year"), 2009);
}

TEST_F(MomentTest, ObjectWithoutOnCreateGetsACalendarOnFirstUse) {
  Value bare;
  // The object is made by name without running onCreate, so it has no calendar yet. Reading its
  // moment has to create one, from the pinned clock and the default zone.
  ASSERT_TRUE(prim_ascopy_name(&in, intern(u"ucal"), &bare).ok());
  EXPECT_EQ(engine::moment_of(bare.as_object()), kNow);
  EXPECT_EQ(zone(bare), u"America/Los_Angeles");
}

TEST_F(MomentTest, DurationCountsCalendarUnitsAcrossDaylightSaving) {
  Value from = make();
  ASSERT_GT(parse(from, u"2008-03-01 12:00:00", u"yyyy-MM-dd HH:mm:ss"), 0);
  Value to = call(from, u"asCopy");
  add(to, u"ucal_dayofmonth", 9);  // 2008-03-10, one hour shorter in elapsed time
  // Days are counted on the calendar, so the clock change on March 9 does not reduce them: nine
  // days, one whole week, no whole month. The milliseconds are elapsed time: 777600000 - 3600000 =
  // 774000000.
  Duration d = engine::make_duration(from.as_object(), to.as_object());
  EXPECT_EQ(d.days, 9);
  EXPECT_EQ(d.weeks, 1);
  EXPECT_EQ(d.months, 0);
  EXPECT_EQ(d.millis, static_cast<int64_t>(9 * kDay - 3600000));
  Duration back = engine::make_duration(to.as_object(), from.as_object());
  EXPECT_EQ(back.days, -9);
  EXPECT_EQ(back.millis, -d.millis);
  // From 2008-03-01 to 2009-05-10 there is one whole year and 14 whole months. Each unit counts
  // the entire span by itself, so the months are not the 2 left over after the year.
  add(to, u"ucal_month", 14);
  Duration long_span = engine::make_duration(from.as_object(), to.as_object());
  EXPECT_EQ(long_span.years, 1);
  EXPECT_EQ(long_span.months, 14);
  EXPECT_EQ(engine::moment_of(from.as_object()), time(from));  // counted on copies
}

}  // namespace
}  // namespace tivok9::engine_test
