// Making dates: automatic detection over each candidate row, the current
// moment and named parts, beside ICU's cached parse of the winning pattern
// and ucal_open.
#include <benchmark/benchmark.h>

#include "icu.h"
#include "stack.h"

namespace bench {

namespace {

struct DetectionCase {
  const char* name;
  std::u16string_view text;
  // Goes to icu_parse alone; stack_detect passes just the text and leaves the choice of pattern to
  // the call.
  std::u16string_view winner;  // the candidate that reads it
};

constexpr DetectionCase kDetection[] = {
    {"row1", u"2008-03-01 12:30", u"yyyy-MM-dd HH:mm"},
    {"row1T", u"2008-03-01T12:30:45", u"yyyy-MM-dd'T'HH:mm:ss"},
    {"row2", u"03/01/2008 12:30", u"MM/dd/yyyy HH:mm"},
    {"row3", u"2008-03-01", u"yyyy-MM-dd"},
    {"row4", u"03/01/2008", u"MM/dd/yyyy"},
    {"row5", u"12:30", u"HH:mm"},
    {"row5mail", u"Sat, 1 Mar 2008 12:30:45 +0100", u"EEE, d MMM yyyy HH:mm:ss Z"},
    {"row6", u"20080301", u"yyyyMMdd"},
};

void stack_detect(benchmark::State& state, const DetectionCase& c) {
  tivok9::Interp& in = interp();
  Tag date = tag(u"date");
  // Built once before the loop, so the rounds don't pay for making the text value.
  Args args{text(c.text)};
  for (auto _ : state) benchmark::DoNotOptimize(in.call_free(date, args));
}

void icu_parse(benchmark::State& state, const DetectionCase& c) {
  UDateFormat* format = icu::formatter(c.winner);
  // One calendar serves all rounds, each parse writing over the fields of the last, so opening a
  // calendar is not part of the parse time.
  UCalendar* calendar = icu::calendar_at(0);
  for (auto _ : state) {
    // Both are read as well as written by the parse: position says where to start and is moved
    // past what was read, and a failed status makes ICU calls return at once. Carried over to the
    // next round, either could turn the parse into a no-op.
    int32_t position = 0;
    UErrorCode status = U_ZERO_ERROR;
    udat_parseCalendar(format, calendar, c.text.data(), static_cast<int32_t>(c.text.size()), &position,
                       &status);
    benchmark::DoNotOptimize(position);
  }
  ucal_close(calendar);
}

void stack_now(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Tag date = tag(u"date");
  // An empty argument list asks for the current moment, so there is no text to detect.
  for (auto _ : state) benchmark::DoNotOptimize(in.call_free(date, {}));
}

void stack_named_parts(benchmark::State& state) {
  tivok9::Interp& in = interp();
  Tag date = tag(u"date");
  // Tagged arguments name the parts, where stack_detect passes one untagged text.
  Args args{Arg(tag(u"year"), Value::integer(2008)), Arg(tag(u"month"), Value::integer(3)),
            Arg(tag(u"day"), Value::integer(1))};
  for (auto _ : state) benchmark::DoNotOptimize(in.call_free(date, args));
}

void icu_open(benchmark::State& state) {
  for (auto _ : state) {
    UErrorCode status = U_ZERO_ERROR;
    // A null zone id picks ICU's default time zone, unlike calendar_at, which names its zone. The
    // calendar is opened and closed within the round, so both are timed.
    UCalendar* calendar = ucal_open(nullptr, 0, "en_US@calendar=gregorian", UCAL_GREGORIAN, &status);
    benchmark::DoNotOptimize(calendar);
    ucal_close(calendar);
  }
}

// Each detection row gives a pair, such as "stack/detect/row1" and "icu/parse/row1", which
// main.cpp divides one by the other. "icu/open" is the other side for both "stack/now" and
// "stack/named_parts".
[[maybe_unused]] const bool registered = [] {
  for (const DetectionCase& c : kDetection) {
    benchmark::RegisterBenchmark((std::string("stack/detect/") + c.name).c_str(), stack_detect, c);
    benchmark::RegisterBenchmark((std::string("icu/parse/") + c.name).c_str(), icu_parse, c);
  }
  benchmark::RegisterBenchmark("stack/now", stack_now);
  benchmark::RegisterBenchmark("stack/named_parts", stack_named_parts);
  benchmark::RegisterBenchmark("icu/open", icu_open);
  return true;
}();

}  // namespace

}  // namespace bench
