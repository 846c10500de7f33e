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
      {u"add", u"ucal_year", 5000000000},
      {u"add", u"ucal_year", 2147483647},
      {u"add", u"ucal_year", 10000000},
      {u"add", u"ucal_month", -2147483648},
      {u"add", u"ucal_dayofmonth", 5000000000},
      {u"add", u"ucal_millisecond", INT64_MAX},
      {u"add", u"ucal_second", INT64_MIN},
      {u"roll", u"ucal_year", 5000000000},
      {u"roll", u"ucal_extendedYear", -10000000},
  };
  for (const Case& k : cases) {
    Value c = make();
    Failure refused = failure_of([&] { call(c, k.operation, {field(k.field), Value::integer(k.amount)}); });
    EXPECT_EQ(refused.code(), code::kOverflow) << utf8(k.operation) << " " << utf8(k.field) << " " << k.amount;
    EXPECT_EQ(time(c), kNow);
  }
}

TEST_F(ShiftTest, AddOfAFieldIcuCannotShiftIsAnEngineFailure) {
  Value c = make();
  Failure refused = failure_of([&] { add(c, u"ucal_zoneOffset", 1); });
  EXPECT_EQ(refused.code(), code::kEngine);
  EXPECT_NE(refused.message().find(u"U_ILLEGAL_ARGUMENT_ERROR"), std::u16string::npos);
  EXPECT_NE(refused.message().find(u"ucal->add"), std::u16string::npos);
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
