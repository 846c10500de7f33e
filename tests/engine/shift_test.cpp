// add and roll: ICU's arithmetic for any 64-bit amount, exactly, or a clear
// failure when the result leaves the calendar's range.
#include "calendar_fixture.h"

namespace tivok9::engine_test {
namespace {

using ShiftTest = CalendarTest;

TEST_F(ShiftTest, AddBeyondInt32IsAppliedExactly) {
  struct Case {
    const char16_t* field;
    int64_t amount;
    double millis;
  } cases[] = {
      {u"ucal_second", 5000000000, 5e12},
      {u"ucal_second", -5000000000, -5e12},
      {u"ucal_minute", 5000000000, 3e14},
      {u"ucal_millisecond", 4000000000123, 4000000000123.0},
      {u"ucal_millisecondsInDay", -3000000000, -3e9},
      {u"ucal_hourofday", 3000000000, 1.08e16},
  };
  for (const Case& k : cases) {
    Value c = make();
    add(c, k.field, k.amount);
    EXPECT_EQ(time(c), kNow + k.millis) << utf8(k.field) << " " << k.amount;
  }
}

TEST_F(ShiftTest, AddKeepsIcusCalendarRules) {
  Value c = make();
  ASSERT_GT(parse(c, u"2008-01-31", u"yyyy-MM-dd"), 0);
  add(c, u"ucal_month", 1);
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm"), u"2008-02-29 14:05");
  add(c, u"ucal_dayofmonth", 10);  // across the change to daylight saving time
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm zzz"), u"2008-03-10 14:05 PDT");
  add(c, u"ucal_minute", 60);
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm"), u"2008-03-10 15:05");
}

TEST_F(ShiftTest, ResultsBeyondTheRangeFailAndChangeNothing) {
  struct Case {
    const char16_t* operation;
    const char16_t* field;
    int64_t amount;
  } cases[] = {
      {u"add", u"ucal_year", 5000000000},         {u"add", u"ucal_year", 2147483647},
      {u"add", u"ucal_year", 10000000},           {u"add", u"ucal_month", -2147483648},
      {u"add", u"ucal_dayofmonth", 5000000000},   {u"add", u"ucal_millisecond", INT64_MAX},
      {u"add", u"ucal_second", INT64_MIN},        {u"roll", u"ucal_year", 5000000000},
      {u"roll", u"ucal_extendedYear", -10000000},
  };
  for (const Case& k : cases) {
    Value c = make();
    Failure refused = failure_of([&] { call(c, k.operation, {field(k.field), Value::integer(k.amount)}); });
    EXPECT_EQ(refused.code(), code::kOverflow)
        << utf8(k.operation) << " " << utf8(k.field) << " " << k.amount;
    EXPECT_EQ(time(c), kNow);
  }
}

TEST_F(ShiftTest, AFieldIcuCannotShiftOrCountIsNamedWithTheOperation) {
  struct Case {
    const char16_t* operation;
    const char16_t* field;
    const char16_t* message;
  } cases[] = {
      {u"add", u"ucal_zoneOffset", u"ucal->add: the field zoneOffset cannot be added to"},
      {u"add", u"ucal_dstOffset", u"ucal->add: the field dstOffset cannot be added to"},
      {u"roll", u"ucal_dstOffset", u"ucal->roll: the field dstOffset cannot be rolled"},
      {u"roll", u"ucal_zoneOffset", u"ucal->roll: the field zoneOffset cannot be rolled"},
      {u"difference", u"ucal_zoneOffset", u"ucal->difference: the field zoneOffset cannot be counted"},
      {u"difference", u"ucal_era", u"ucal->difference: the field era cannot be counted"},
  };
  for (const Case& k : cases) {
    Value c = make();
    Args args = {field(k.field), Value::integer(1)};
    if (std::u16string_view(k.operation) == u"difference")
      args = {Value::decimal(kNow + 4e10), field(k.field)};
    Failure refused = failure_of([&] { call(c, k.operation, args); });
    EXPECT_EQ(refused.code(), code::kInvalidParameter) << utf8(k.message);
    EXPECT_EQ(refused.message(), k.message);
  }
}

// Counts beyond int32 units, and counts whose search by doubling would pass
// an end of the range, where ICU's adds clamp the moment or give garbage.
TEST_F(ShiftTest, DifferenceCountsIn64BitsUpToTheEndsOfTheRange) {
  constexpr double kFirst = -184303902528000000.0, kLast = 183882168921600000.0;
  struct Case {
    double from, to;
    const char16_t* field;
    int64_t units;
  } cases[] = {
      {kFirst, kLast, u"ucal_millisecond", 368186071449600000},
      {kFirst, kLast, u"ucal_second", 368186071449600},
      // whole days less the part of a day the zone's offsets differ by at the two ends
      {kFirst, kLast, u"ucal_dayofmonth", 4261412863},
      {kLast, kFirst, u"ucal_dayofmonth", -4261412863},
      {kLast, kFirst, u"ucal_weekOfYear", -608773266},
      {0, kFirst, u"ucal_dayofmonth", -2133147019},
      {0, 86400000.0 * 365, u"ucal_dayofmonth", 365},
  };
  for (const Case& k : cases) {
    Value c = make();
    call(c, u"time=", {Value::decimal(k.from)});
    Value units = call(c, u"difference", {Value::decimal(k.to), field(k.field)});
    EXPECT_EQ(units.as_int(), k.units) << utf8(k.field) << " from " << k.from << " to " << k.to;
  }
  // Near the start, ICU's search would pass it: the count is still the one
  // whose add reaches the target and one more passes it.
  double target = kFirst + 3 * 365.25 * 86400000.0 + 12345;
  for (const char16_t* unit : {u"ucal_year", u"ucal_month", u"ucal_dayofmonth", u"ucal_hourofday"}) {
    Value c = make();
    int64_t units = call(c, u"difference", {Value::decimal(target), field(unit)}).as_int();
    Value reached = make();
    add(reached, unit, units);
    EXPECT_GE(time(reached), target) << utf8(unit) << " " << units;
    add(reached, unit, -1);
    EXPECT_LT(time(reached), target) << utf8(unit) << " " << units;
  }
}

// ICU adds the amount to the field in int32 before wrapping: rolling the hour
// of day by 2^31-1 from 14 gives 5 there; the exact answer is 21.
TEST_F(ShiftTest, RollWrapsExactlyForAnyAmount) {
  struct Case {
    const char16_t* field;
    int64_t amount;
    const char16_t* after;
  } cases[] = {
      {u"ucal_hourofday", 2147483647, u"2008-03-31 21:05:09.250"},
      {u"ucal_minute", 5000000000, u"2008-03-31 14:25:09.250"},
      {u"ucal_minute", -5000000005, u"2008-03-31 14:40:09.250"},
      {u"ucal_minute", 60, u"2008-03-31 14:05:09.250"},
      {u"ucal_dayofmonth", 2147483647, u"2008-03-01 14:05:09.250"},
      {u"ucal_month", INT64_MIN, u"2008-07-31 14:05:09.250"},
      {u"ucal_second", INT64_MAX, u"2008-03-31 14:05:16.250"},
  };
  for (const Case& k : cases) {
    Value c = make();
    roll(c, k.field, k.amount);
    EXPECT_EQ(stamp(c), k.after) << utf8(k.field) << " " << k.amount;
  }
}

TEST_F(ShiftTest, RollOfWeekFieldsByLargeAmountsEqualsTheReducedRoll) {
  struct Case {
    const char16_t* field;
    int64_t cycle;  // weeks of 2008, weeks of March 2008, Mondays of March 2008
  } cases[] = {{u"ucal_weekOfYear", 52}, {u"ucal_weekOfMonth", 6}, {u"ucal_dayOfWeekInMonth", 5}};
  for (const Case& k : cases) {
    Value cycled = make();
    for (int64_t i = 0; i < k.cycle; ++i) roll(cycled, k.field, 1);
    ASSERT_EQ(time(cycled), kNow) << utf8(k.field) << " comes back after " << k.cycle << " rolls";
    for (int64_t amount : {int64_t{5000000000}, int64_t{-5000000001}, INT64_MAX}) {
      Value large = make();
      Value reduced = make();
      roll(large, k.field, amount);
      roll(reduced, k.field, amount % k.cycle);
      EXPECT_EQ(stamp(large), stamp(reduced)) << utf8(k.field) << " " << amount;
    }
  }
  Value c = make();
  roll(c, u"ucal_weekOfYear", 5000000000);
  EXPECT_EQ(get(c, u"ucal_weekOfYear"), (13 + 5000000000) % 52 + 1);
}

// ICU rolls every amount within int32 itself, over the range of the moment
// its pending fields resolve to, and the Gregorian change's short month.
TEST_F(ShiftTest, RollIsIcusOverTheResolvedMoment) {
  struct Case {
    const char16_t* start;
    const char16_t* pending_day;  // written before the roll, resolved by it
    const char16_t* field;
    int64_t amount;
    const char16_t* after;
  } cases[] = {
      {u"1582-10-20 12:00", nullptr, u"ucal_dayofmonth", 31, u"1582-10-30 12:00"},
      // the 21 days of October 1582 are the cycle of large amounts too: 3100000000 % 21 is 13
      {u"1582-10-20 12:00", nullptr, u"ucal_dayofmonth", 3100000000, u"1582-10-02 12:00"},
      {u"2008-06-15 12:00", u"31", u"ucal_dayofmonth", 40, u"2008-07-10 12:00"},
      {u"2008-06-15 12:00", u"31", u"ucal_dayofmonth", 31 * 100000000LL + 9, u"2008-07-10 12:00"},
      {u"2008-03-31 10:15", u"32", u"ucal_minute", 60, u"2008-04-01 10:15"},
      {u"2008-03-31 10:15", u"32", u"ucal_minute", 60 * 100000000LL, u"2008-04-01 10:15"},
  };
  for (const Case& k : cases) {
    Value c = make();
    ASSERT_GT(parse(c, k.start, u"yyyy-MM-dd HH:mm"), 0);
    if (k.pending_day) set(c, u"ucal_dayofmonth", Value::integer(std::stoi(utf8(k.pending_day))));
    roll(c, k.field, k.amount);
    EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm"), k.after)
        << utf8(k.start) << " " << utf8(k.field) << " " << k.amount;
  }
  // A full cycle still resolves what was pending, so a later write starts from it.
  Value c = make();
  ASSERT_GT(parse(c, u"2008-03-31 10:15", u"yyyy-MM-dd HH:mm"), 0);
  set(c, u"ucal_dayofmonth", Value::integer(32));
  roll(c, u"ucal_minute", 60);
  set(c, u"ucal_dayofmonth", Value::integer(15));
  EXPECT_EQ(stamp(c, u"yyyy-MM-dd HH:mm"), u"2008-04-15 10:15");
}

// A roll leaves ICU's fields pending; a zone switch right after must not
// read them as wall-clock time of the new zone.
TEST_F(ShiftTest, RollThenZoneSwitchKeepsTheMoment) {
  Value c = make();
  roll(c, u"ucal_minute", 10);
  call(c, u"settimezone", {text(u"Asia/Tokyo")});
  EXPECT_EQ(time(c), kNow + 600000);
}

}  // namespace
}  // namespace tivok9::engine_test
