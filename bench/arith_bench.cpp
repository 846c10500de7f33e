// Day counts over a short and a long span, beside ICU's field difference on
// a clone, which searches by repeated adds.
#include <benchmark/benchmark.h>

#include "icu.h"
#include "stack.h"

namespace bench {

namespace {

struct Span {
  const char* name;
  std::u16string_view to;  // from 2008-03-01 12:30
  // Offsets icu_day_difference adds to the year 2008 and to day 1, so they have to reach the same
  // moment as `to`: "1d" gives day 1 + 1 = 2 March 2008, "100y" gives 2008 + 100 = 2108 on 1
  // March.
  int years, days;
};

constexpr Span kSpans[] = {
    {"1d", u"2008-03-02 12:30", 0, 1},
    {"100y", u"2108-03-01 12:30", 100, 0},
};

enum class Count { Days, BusinessDays, DifferenceDay };

void stack_count(benchmark::State& state, const Span& span, Count count) {
  tivok9::Interp& in = interp();
  Value from = make_date(u"2008-03-01 12:30");
  Value to = make_date(span.to);
  Tag name = tag(count == Count::Days           ? u"daysBetween"
                 : count == Count::BusinessDays ? u"businessDaysBetween"
                                                : u"difference");
  Args args{to};
  // Only difference gets a second argument, the tagged day = true; the other two methods are
  // called with the end date alone.
  if (count == Count::DifferenceDay) args.push_back(Arg(tag(u"day"), Value::boolean(true)));
  for (auto _ : state) benchmark::DoNotOptimize(in.call_member(from, name, args));
}

void icu_day_difference(benchmark::State& state, const Span& span) {
  UCalendar* from = icu::calendar_at(icu::moment_of(2008, 3, 1, 12, 30));
  double target = icu::moment_of(2008 + span.years, 3, 1 + span.days, 12, 30);
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    // ucal_getFieldDifference moves the calendar it is given towards the target, so each round
    // needs its own clone. Reusing one would leave nothing to count from the second round on.
    UCalendar* counter = ucal_clone(from, &status);
    benchmark::DoNotOptimize(ucal_getFieldDifference(counter, target, UCAL_DATE, &status));
    ucal_close(counter);
  }
  ucal_close(from);
}

// The initializer registers the benchmarks during static initialization, before main runs them.
// The names built here, such as "stack/daysBetween/1d", are the keys that kRows in main.cpp looks
// up, and a row whose key has no timing is left out of the table.
[[maybe_unused]] const bool registered = [] {
  for (const Span& span : kSpans) {
    std::string suffix = std::string("/") + span.name;
    benchmark::RegisterBenchmark(("stack/daysBetween" + suffix).c_str(), stack_count, span, Count::Days);
    benchmark::RegisterBenchmark(("stack/businessDaysBetween" + suffix).c_str(), stack_count, span,
                                 Count::BusinessDays);
    benchmark::RegisterBenchmark(("stack/difference_day" + suffix).c_str(), stack_count, span,
                                 Count::DifferenceDay);
    benchmark::RegisterBenchmark(("icu/day_difference" + suffix).c_str(), icu_day_difference, span);
  }
  return true;
}();

}  // namespace

}  // namespace bench
