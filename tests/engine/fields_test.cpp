// get, set and clear, with the rules the engine adds to ICU's calendar.
#include "calendar_fixture.h"

namespace tivok9::engine_test {
namespace {

using FieldsTest = CalendarTest;

// The expected values are wall-clock fields of Los Angeles, not of UTC, where the hour would be
// 21.
TEST_F(FieldsTest, ReadsTheFieldsOfThePinnedMoment) {
  Value c = make();
  EXPECT_EQ(get(c, u"ucal_year"), 2008);
  EXPECT_EQ(get(c, u"ucal_month"), 2);  // 0-based
  EXPECT_EQ(get(c, u"ucal_dayofmonth"), 31);
  EXPECT_EQ(get(c, u"ucal_dayOfWeek"), 2);  // Monday
  EXPECT_EQ(get(c, u"ucal_hourofday"), 14);
  EXPECT_EQ(get(c, u"ucal_hour"), 2);
  EXPECT_EQ(get(c, u"ucal_AMPM"), 1);
  EXPECT_EQ(get(c, u"ucal_millisecond"), 250);
  // The standard offset and the daylight saving part are separate fields: -28800000 + 3600000 =
  // -25200000 ms, the seven hours that turn 21:05 UTC into 14:05.
  EXPECT_EQ(get(c, u"ucal_zoneOffset"), -28800000);
  EXPECT_EQ(get(c, u"ucal_dstOffset"), 3600000);
  EXPECT_EQ(call(c, u"max", {field(u"ucal_dayofmonth")}).as_int(), 31);
  EXPECT_EQ(call(c, u"min", {field(u"ucal_dayofmonth")}).as_int(), 1);
}

// ICU re-derives a cleared field from related ones still holding the old
// moment; each must read back as its default, the other fields untouched.
TEST_F(FieldsTest, ClearedFieldReadsBackItsDefault) {
  // The defaults depend on the fields that stay. Clearing the 12-hour field leaves PM in force, so
  // hour 0 reads as 12:05, while clearing AMPM keeps hour 2 and falls back to AM, giving 02:05.
  // Clearing the month gives January and keeps day 31, and clearing the milliseconds of the day
  // takes every time field to midnight.
  struct Case {
    const char16_t* field;
    const char16_t* after;
  } cases[] = {
      {u"ucal_millisecond", u"2008-03-31 14:05:09.000"},
      {u"ucal_second", u"2008-03-31 14:05:00.250"},
      {u"ucal_minute", u"2008-03-31 14:00:09.250"},
      {u"ucal_hourofday", u"2008-03-31 00:05:09.250"},
      {u"ucal_hour", u"2008-03-31 12:05:09.250"},
      {u"ucal_AMPM", u"2008-03-31 02:05:09.250"},
      {u"ucal_dayofmonth", u"2008-03-01 14:05:09.250"},
      {u"ucal_month", u"2008-01-31 14:05:09.250"},
      {u"ucal_year", u"1970-03-31 14:05:09.250"},
      {u"ucal_extendedYear", u"1970-03-31 14:05:09.250"},
      {u"ucal_millisecondsInDay", u"2008-03-31 00:00:00.000"},
  };
  for (const Case& k : cases) {
    // Each case runs twice because ICU computes fields lazily: a read before the clear makes it
    // resolve all of them, and the cleared field must give the same default in either state.
    for (bool resolved_first : {false, true}) {
      Value c = make();
      if (resolved_first) get(c, u"ucal_year");
      clear(c, k.field);
      EXPECT_EQ(stamp(c), k.after) << utf8(k.field) << (resolved_first ? " after a read" : "");
    }
  }
}

// The string constructor's way: clear the seven fields, then parse a date
// without a time, or a month without a day.
TEST_F(FieldsTest, FullClearThenParseTakesNoFieldFromTheCurrentMoment) {
  const char16_t* seven[] = {u"ucal_millisecond", u"ucal_second", u"ucal_minute", u"ucal_hourofday",
                             u"ucal_dayofmonth",  u"ucal_month",  u"ucal_year"};
  // A null pattern skips the parse, so the first case shows what the seven clears alone leave: the
  // start of 1970 in local time. The others show that a part missing from the input takes its
  // default, such as day 1 for "2008-03", and not the 31 of the pinned moment.
  struct Case {
    const char16_t* input;
    const char16_t* pattern;
    const char16_t* after;
  } cases[] = {
      {u"", nullptr, u"1970-01-01 00:00:00.000"},
      {u"20080301", u"yyyyMMdd", u"2008-03-01 00:00:00.000"},
      {u"2008-03", u"yyyy-MM", u"2008-03-01 00:00:00.000"},
      {u"2008", u"yyyy", u"2008-01-01 00:00:00.000"},
  };
  for (const Case& k : cases) {
    Value c = make();
    for (const char16_t* f : seven) clear(c, f);
    if (k.pattern) {
      // parse answers 0 when the input does not match, so a positive result shows that the stamp
      // below comes from the parsed text and not from the clears alone.
      EXPECT_GT(parse(c, k.input, k.pattern), 0) << utf8(k.input);
    }
    EXPECT_EQ(stamp(c), k.after) << utf8(k.input);
  }
}

// Two rules meet here. Writing a month or year cuts the day to the length of the month reached:
// month 1 from 2008-03-31 gives February 29, not March 2. A value outside the field's own range
// still carries: month 13 is February of the next year, so the day becomes 28, and day 0 is the
// last day of the month before.
TEST_F(FieldsTest, SetOfMonthOrYearPinsTheDayOutOfRangeValuesStillCarry) {
  struct Case {
    const char16_t* start;
    const char16_t* field;
    int64_t value;
    const char16_t* after;
  } cases[] = {
      {u"2008-03-31", u"ucal_month", 1, u"2008-02-29"},
      {u"2008-03-31", u"ucal_month", 3, u"2008-04-30"},
      {u"2008-03-31", u"ucal_month", 0, u"2008-01-31"},
      {u"2008-03-31", u"ucal_month", 12, u"2009-01-31"},
      {u"2008-03-31", u"ucal_month", 13, u"2009-02-28"},
      {u"2008-03-31", u"ucal_month", -1, u"2007-12-31"},
      {u"2008-02-29", u"ucal_year", 2009, u"2009-02-28"},
      {u"2008-02-29", u"ucal_extendedYear", 2012, u"2012-02-29"},
      {u"2008-03-31", u"ucal_dayofmonth", 32, u"2008-04-01"},
      {u"2008-03-31", u"ucal_dayofmonth", 0, u"2008-02-29"},
  };
  for (const Case& k : cases) {
    Value c = make();
    ASSERT_GT(parse(c, k.start, u"yyyy-MM-dd"), 0);
    set(c, k.field, Value::integer(k.value));
    EXPECT_EQ(stamp(c, u"yyyy-MM-dd"), k.after) << utf8(k.start) << " " << utf8(k.field) << "=" << k.value;
  }
}

TEST_F(FieldsTest, EraWriteTakesEffect) {
  Value c = make();
  set(c, u"ucal_era", Value::integer(0));
  // The pattern's yyyy prints the year within its era, so the era write changes the prefix and
  // leaves 2008 as it is.
  EXPECT_EQ(stamp(c, u"G yyyy-MM-dd"), u"BC 2008-03-31");
  set(c, u"ucal_era", Value::integer(1));
  EXPECT_EQ(stamp(c, u"G yyyy-MM-dd"), u"AD 2008-03-31");
}

TEST_F(FieldsTest, SetTakesIntegersAndIntegralDecimalsOnly) {
  Value c = make();
  set(c, u"ucal_year", Value::decimal(2010.0));
  EXPECT_EQ(get(c, u"ucal_year"), 2010);
  // The code tells why a value was refused. Whole numbers outside int32 overflow, whether integer
  // or decimal; -2147483649 is one below the lowest int32. A fraction or NaN is an invalid
  // parameter, and a value that is no number, void included, breaks the type constraint.
  struct Case {
    Value value;
    int64_t code;
  } refused[] = {
      {Value::integer(5000000000), code::kOverflow},
      {Value::integer(-2147483649), code::kOverflow},
      {Value::decimal(3e9), code::kOverflow},
      {Value::decimal(2009.5), code::kInvalidParameter},
      {Value::decimal(std::nan("")), code::kInvalidParameter},
      {Value::string(u"2009"), code::kTypeConstraint},
      {Value(), code::kTypeConstraint},
  };
  for (const Case& k : refused) {
    EXPECT_EQ(failure_of([&] { set(c, u"ucal_year", k.value); }).code(), k.code);
    // A refused write must leave the calendar as the accepted one above left it, in 2010.
    EXPECT_EQ(stamp(c), u"2010-03-31 14:05:09.250");
  }
}

// Within int32 but beyond the calendar's range, ICU's field arithmetic wraps
// into a made-up date; such writes are refused.
TEST_F(FieldsTest, SetBeyondTheCalendarsRangeIsRefused) {
  Value c = make();
  // Each value fits in int32, so the refusal has to come from checking the resulting moment, not
  // from the width of the number.
  for (auto [f, v] :
       {std::pair{u"ucal_year", 10000000}, {u"ucal_month", 2000000000}, {u"ucal_weekOfYear", 2000000000}}) {
    Failure refused = failure_of([&] { set(c, f, Value::integer(v)); });
    EXPECT_EQ(refused.code(), code::kOverflow) << utf8(f);
    EXPECT_NE(refused.message().find(u"range"), std::u16string::npos);
    // The moment must be the pinned one again, which shows that the rejected field is not left
    // pending for a later read to resolve.
    EXPECT_EQ(time(c), kNow);
  }
  set(c, u"ucal_year", Value::integer(1000000));  // far, but inside the range
  EXPECT_EQ(get(c, u"ucal_extendedYear"), 1000000);
}

// The day a year write pins may make ICU resolve the date from the month
// rather than from the week written before: the range is checked with every
// write the set makes.
TEST_F(FieldsTest, SetThatLandsBeyondTheRangeByItsPinnedDayIsRefused) {
  // With the seven fields cleared and week 53 written, the week is the newest information about
  // the date, until the year write below adds a day of its own.
  Value c = make();
  for (const char16_t* f : {u"ucal_millisecond", u"ucal_second", u"ucal_minute", u"ucal_hourOfDay",
                            u"ucal_dayOfMonth", u"ucal_month", u"ucal_year"})
    clear(c, f);
  set(c, u"ucal_weekOfYear", Value::integer(53));
  // This moment is taken after the clears and the week write, because that state, and not the
  // pinned clock, is what the refused write has to leave behind.
  double before = time(c);
  // The last moment ICU's calendar can hold falls in December of year 5828963, so whether this
  // year fits depends on the day it resolves to. A check made on the year alone would not settle
  // it.
  Failure refused = failure_of([&] { set(c, u"ucal_year", Value::integer(5828963)); });
  EXPECT_EQ(refused.code(), code::kOverflow);
  EXPECT_EQ(time(c), before);
}

TEST_F(FieldsTest, UnknownFieldAndAttributeConstantsAreRefused) {
  Value c = make();
  // An integer that stands for no field reaches the method and is refused there as a parameter,
  // above and below the valid numbers alike. A void argument fails earlier, when the call is
  // bound, hence the different code.
  EXPECT_EQ(failure_of([&] { call(c, u"get", {Value::integer(23)}); }).code(), code::kInvalidParameter);
  EXPECT_EQ(failure_of([&] { call(c, u"clear", {Value::integer(-1)}); }).code(), code::kInvalidParameter);
  EXPECT_EQ(failure_of([&] { call(c, u"get", {Value()}); }).code(), code::kNoMethod);  // void binds no field
  EXPECT_EQ(failure_of([&] { call(c, u"getattr", {Value::integer(9)}); }).code(), code::kInvalidParameter);
}

TEST_F(FieldsTest, FirstDayOfWeekAttribute) {
  Value c = make();
  // This constant names an attribute for getattr and setattr, not a field for get and set. Days
  // count from Sunday as 1 to Saturday as 7.
  Value first = field(u"ucal_firstDayOfWeek");
  EXPECT_EQ(call(c, u"getattr", {first}).as_int(), 1);  // Sunday in en_US
  call(c, u"setattr", {first, Value::integer(2)});
  EXPECT_EQ(call(c, u"getattr", {first}).as_int(), 2);
  EXPECT_EQ(failure_of([&] {
              call(c, u"setattr", {first, Value::integer(8)});
            }).code(),
            code::kInvalidParameter);
  // The refused 8 must not disturb the Monday set before it.
  EXPECT_EQ(call(c, u"getattr", {first}).as_int(), 2);
  EXPECT_EQ(call(make(Value::locale("fr_FR")), u"getattr", {first}).as_int(), 2);  // Monday in France
}

TEST_F(FieldsTest, FieldConstantsAreDistinct) {
  const char16_t* names[] = {u"ucal_era",
                             u"ucal_year",
                             u"ucal_month",
                             u"ucal_weekOfYear",
                             u"ucal_weekOfMonth",
                             u"ucal_dayofmonth",
                             u"ucal_dayOfYear",
                             u"ucal_dayOfWeek",
                             u"ucal_dayOfWeekInMonth",
                             u"ucal_AMPM",
                             u"ucal_hour",
                             u"ucal_hourofday",
                             u"ucal_minute",
                             u"ucal_second",
                             u"ucal_millisecond",
                             u"ucal_zoneOffset",
                             u"ucal_dstOffset",
                             u"ucal_yearWOY",
                             u"ucal_dowLocal",
                             u"ucal_extendedYear",
                             u"ucal_julianDay",
                             u"ucal_millisecondsInDay"};
  std::set<int64_t> seen;
  // The set drops duplicates, so two names that share a number would leave it smaller than the
  // list.
  for (const char16_t* n : names) seen.insert(field(n).as_int());
  EXPECT_EQ(seen.size(), std::size(names));
  Value c = make();
  // Both numbers follow from the local date: March 31 is day 31 + 29 + 31 = 91 of the leap year
  // 2008, and the Julian day is 90 more than the 2454467 of January 1.
  EXPECT_EQ(get(c, u"ucal_julianDay"), 2454557);
  EXPECT_EQ(get(c, u"ucal_dayOfYear"), 91);
}

// The runtime answers each ucal_ constant as its free method does, and no
// other name.
TEST_F(FieldsTest, CalendarConstantsAreWhatTheirFreeMethodsAnswer) {
  size_t constants = 0;
  for (Tag name : free_method_names()) {
    if (!name->name().starts_with(u"ucal_") || name->name() == u"ucal") continue;
    ++constants;
    // The answer is compared with a real call through the interpreter, so a constant added or
    // renumbered on one side only makes the test fail.
    Value answered = calendar_constant(name);
    ASSERT_TRUE(answered.is(Kind::Integer)) << utf8(name->name());
    EXPECT_EQ(answered.as_int(), field(name->name()).as_int()) << utf8(name->name());
  }
  // Without a minimum count, the loop would pass even if no name had matched the prefix.
  EXPECT_GT(constants, 20u);
  // Void is the answer for a name that is no constant, whether it carries the prefix or is the
  // type's own name.
  EXPECT_TRUE(calendar_constant(intern(u"ucal_fortnight")).is_void());
  EXPECT_TRUE(calendar_constant(intern(u"ucal")).is_void());
}

}  // namespace
}  // namespace tivok9::engine_test
