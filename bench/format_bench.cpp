// Formatting with a numeric pattern and with its legacy form, beside ICU's
// cached udat_formatCalendar.
#include <benchmark/benchmark.h>

#include "icu.h"
#include "stack.h"

namespace bench {

namespace {

void stack_format(benchmark::State& state, std::u16string_view format) {
  tivok9::Interp& in = interp();
  Value d = make_date(u"2008-03-01 12:30:45");
  Tag name = tag(u"format");
  // Made once outside the loop, so a round times the call and not the making of the format text.
  Args args{text(format)};
  for (auto _ : state) benchmark::DoNotOptimize(in.call_member(d, name, args));
}

void icu_format(benchmark::State& state) {
  UDateFormat* format = icu::formatter(u"yyyy-MM-dd HH:mm:ss");
  UCalendar* calendar = icu::calendar_at(icu::moment_of(2008, 3, 1, 12, 30));
  // Ample for the pattern, whose output is 19 characters: 10 for the date, a space and 8 for the
  // time.
  UChar buffer[64];
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(udat_formatCalendar(format, calendar, buffer, 64, nullptr, &status));
  }
  ucal_close(calendar);
}

// Both stack forms are set against the single "icu/format" timing in main.cpp, so a filter that
// leaves it out drops both rows.
[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("stack/format/pattern", stack_format, u"yyyy-MM-dd HH:mm:ss");
  benchmark::RegisterBenchmark("stack/format/legacy", stack_format, u"%Y-%m-%d %H:%M:%S");
  benchmark::RegisterBenchmark("icu/format", icu_format);
  return true;
}();

}  // namespace

}  // namespace bench
