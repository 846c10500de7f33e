// Single-field work: add a day, set and get a field by selector and by
// accessor, beside the one ICU call each comes down to.
#include <benchmark/benchmark.h>

#include "icu.h"
#include "stack.h"

namespace bench {

namespace {

// Alternating amounts and values keep the date near where it started.
void stack_add_day(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30");
  Tag add = tag(u"add");
  Args forward{Arg(tag(u"day"), Value::integer(1))}, back{Arg(tag(u"day"), Value::integer(-1))};
  bool flip = false;
  // flip is inverted before it is tested, so the first round goes forward: 1 March, 2 March, 1
  // March and so on. Adding a day every time would carry the date further off with each iteration.
  for (auto _ : state) in.call_member(d, add, (flip = !flip) ? forward : back);
}

void icu_add_day(benchmark::State& state) {
  UCalendar* calendar = icu::calendar_at(icu::moment_of(2008, 3, 1, 12, 30));
  bool flip = false;
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    // The same +1, -1 sequence as stack_add_day, so both sides step over the same pair of days.
    ucal_add(calendar, UCAL_DATE, (flip = !flip) ? 1 : -1, &status);
  }
  ucal_close(calendar);
}

void stack_set_day(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30");
  Tag set = tag(u"set");
  // The date starts on day 1 and then takes 10, 20, 10, so no round writes the day that is already
  // there.
  Args ten{Arg(tag(u"day"), Value::integer(10))}, twenty{Arg(tag(u"day"), Value::integer(20))};
  bool flip = false;
  for (auto _ : state) in.call_member(d, set, (flip = !flip) ? ten : twenty);
}

void stack_day_setter(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30");
  // An assignment is a member call whose name ends in "=", with the new value as an untagged
  // argument; set takes the same value tagged with day.
  Tag setter = tag(u"day=");
  Args ten{Value::integer(10)}, twenty{Value::integer(20)};
  bool flip = false;
  for (auto _ : state) in.call_member(d, setter, (flip = !flip) ? ten : twenty);
}

void icu_set_day(benchmark::State& state) {
  UCalendar* calendar = icu::calendar_at(icu::moment_of(2008, 3, 1, 12, 30));
  bool flip = false;
  // ucal_set stores the field and leaves the moment to be worked out by a later read, so this
  // times the write alone. icu_set_then_get is the one that pays for the resolving too.
  for (auto _ : state) ucal_set(calendar, UCAL_DATE, (flip = !flip) ? 10 : 20);
  ucal_close(calendar);
}

// A write that the next read must resolve: what a script's d->day = 10
// followed by a read of the date costs.
void stack_set_then_get(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30");
  // Two separate members: "day=" takes the value and "day" without arguments gives it back.
  Tag setter = tag(u"day="), getter = tag(u"day");
  Args ten{Value::integer(10)}, twenty{Value::integer(20)};
  bool flip = false;
  for (auto _ : state) {
    in.call_member(d, setter, (flip = !flip) ? ten : twenty);
    benchmark::DoNotOptimize(in.call_member(d, getter, {}));
  }
}

void icu_set_then_get(benchmark::State& state) {
  UCalendar* calendar = icu::calendar_at(icu::moment_of(2008, 3, 1, 12, 30));
  bool flip = false;
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    ucal_set(calendar, UCAL_DATE, (flip = !flip) ? 10 : 20);
    // Reading after a set makes ICU resolve the pending day first. Without the set in the same
    // round, the fields would already be worked out and the read would be a plain lookup.
    benchmark::DoNotOptimize(ucal_get(calendar, UCAL_DATE, &status));
  }
  ucal_close(calendar);
}

void stack_get_day(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30");
  Tag get = tag(u"get");
  // The tag picks the field and true merely switches it on; there is no value to write.
  Args args{Arg(tag(u"day"), Value::boolean(true))};
  for (auto _ : state) benchmark::DoNotOptimize(in.call_member(d, get, args));
}

void stack_day_getter(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30");
  Tag getter = tag(u"day");
  for (auto _ : state) benchmark::DoNotOptimize(in.call_member(d, getter, {}));
}

void icu_get_day(benchmark::State& state) {
  UCalendar* calendar = icu::calendar_at(icu::moment_of(2008, 3, 1, 12, 30));
  for (auto _ : state) {
    // Nothing in this loop changes the calendar, so after the first read ICU answers from fields
    // it has already computed.
    UErrorCode status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(ucal_get(calendar, UCAL_DATE, &status));
  }
  ucal_close(calendar);
}

// The names are the keys of kRows in main.cpp. "icu/set_day" and "icu/get_day" each stand against
// two stack rows, the selector form and the accessor form, so renaming either one drops both of
// its rows from the table.
[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("stack/add_day", stack_add_day);
  benchmark::RegisterBenchmark("icu/add_day", icu_add_day);
  benchmark::RegisterBenchmark("stack/set_day", stack_set_day);
  benchmark::RegisterBenchmark("stack/day_setter", stack_day_setter);
  benchmark::RegisterBenchmark("icu/set_day", icu_set_day);
  benchmark::RegisterBenchmark("stack/set_then_get", stack_set_then_get);
  benchmark::RegisterBenchmark("icu/set_then_get", icu_set_then_get);
  benchmark::RegisterBenchmark("stack/get_day", stack_get_day);
  benchmark::RegisterBenchmark("stack/day_getter", stack_day_getter);
  benchmark::RegisterBenchmark("icu/get_day", icu_get_day);
  return true;
}();

}  // namespace

}  // namespace bench
