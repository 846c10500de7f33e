// tivok9_bench: runs every benchmark with the engine's fast paths on, then
// off, and prints one table: each operation through the whole stack beside
// raw ICU doing the same engine work in the same run, the ratio and the goal.
// Then the script-level table: the shell beside PHP and CPython.
// Google Benchmark's own flags (--benchmark_filter=...) pass through; --fast-only
// leaves out the run without fast paths, --peers-only prints the second table alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/fast_paths.h"
#include "figures.h"
#include "peer_table.h"

namespace bench {

namespace {

// Median ns per operation by benchmark name, for one setting of the switch.
using Timings = std::map<std::string, double>;

class Collector : public benchmark::BenchmarkReporter {
 public:
  explicit Collector(Timings& out) : out_(out) {}
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!median && !single) continue;
      out_[run.run_name.function_name] = run.GetAdjustedRealTime();
      std::fprintf(stderr, "  %-40s %10.0f ns\n", run.run_name.function_name.c_str(),
                   run.GetAdjustedRealTime());
    }
  }

 private:
  Timings& out_;
};

// One line of the table: `measured` over `against`, and the greatest ratio
// the goal allows (or, for `at_least`, the least). A row without `against`
// has its goal in ns; one without a goal shows its ratio to raw ICU alone.
struct Row {
  const char* operation;
  const char* measured;
  const char* against;
  std::optional<double> goal;
  bool at_least = false;
};

const Row kRows[] = {
    {"date(text) row 1  2008-03-01 12:30", "stack/detect/row1", "icu/parse/row1", 0.2},
    {"date(text) row 1  2008-03-01T12:30:45", "stack/detect/row1T", "icu/parse/row1T", 0.2},
    {"date(text) row 2  03/01/2008 12:30", "stack/detect/row2", "icu/parse/row2", 0.2},
    {"date(text) row 3  2008-03-01", "stack/detect/row3", "icu/parse/row3", 0.2},
    {"date(text) row 4  03/01/2008", "stack/detect/row4", "icu/parse/row4", 0.2},
    {"date(text) row 5  12:30", "stack/detect/row5", "icu/parse/row5", 0.2},
    {"date(text) row 5  mail header", "stack/detect/row5mail", "icu/parse/row5mail", 0.2},
    {"date(text) row 6  20080301", "stack/detect/row6", "icu/parse/row6", 0.2},
    {"format('yyyy-MM-dd HH:mm:ss')", "stack/format/pattern", "icu/format", 0.2},
    {"format('%Y-%m-%d %H:%M:%S')", "stack/format/legacy", "icu/format", 0.2},
    {"daysBetween, 1 day", "stack/daysBetween/1d", "icu/day_difference/1d", 0.05},
    {"daysBetween, 100 years", "stack/daysBetween/100y", "icu/day_difference/100y", 0.05},
    {"businessDaysBetween, 1 day", "stack/businessDaysBetween/1d", "icu/day_difference/1d", 0.05},
    {"businessDaysBetween, 100 years", "stack/businessDaysBetween/100y", "icu/day_difference/100y", 0.05},
    {"difference(other, -day), 1 day", "stack/difference_day/1d", "icu/day_difference/1d", 0.05},
    {"difference(other, -day), 100 years", "stack/difference_day/100y", "icu/day_difference/100y", 0.05},
    {"daysBetween 100 years / 1 day", "stack/daysBetween/100y", "stack/daysBetween/1d", 1.2},
    {"businessDaysBetween 100 years / 1 day", "stack/businessDaysBetween/100y",
     "stack/businessDaysBetween/1d", 1.2},
    {"difference -day 100 years / 1 day", "stack/difference_day/100y", "stack/difference_day/1d", 1.2},
    {"add(-day=1)", "stack/add_day", "icu/add_day", std::nullopt},
    {"set(-day=n)", "stack/set_day", "icu/set_day", std::nullopt},
    {"day = n (accessor)", "stack/day_setter", "icu/set_day", std::nullopt},
    {"day = n, then day", "stack/set_then_get", "icu/set_then_get", std::nullopt},
    {"get(-day)", "stack/get_day", "icu/get_day", std::nullopt},
    {"day (accessor)", "stack/day_getter", "icu/get_day", std::nullopt},
    {"date()", "stack/now", "icu/open", std::nullopt},
    {"date(-year, -month, -day)", "stack/named_parts", "icu/open", std::nullopt},
    {"warm call site, no arguments (ns)", "dispatch/site_member0", nullptr, 5},
    {"warm call site, one argument (ns)", "dispatch/site_member1", nullptr, 5},
    {"warm call site, three arguments (ns)", "dispatch/site_member3", nullptr, 5},
    {"warm call site, two keywords (ns)", "dispatch/site_keywords2", nullptr, 5},
};

struct Figures {
  double bytes_per_date = -1;       // made from parts, its fields read
  double bytes_per_text_date = -1;  // made from text
  Scaling scaling{-1, -1, 0};
  double startup = -1;
};

Figures measure_figures(bool fast_paths) {
  std::fprintf(stderr, "  memory, threads, start-up...\n");
  return {bytes_per_live_date(MadeFrom::kParts), bytes_per_live_date(MadeFrom::kText), thread_scaling(),
          startup_ms(fast_paths)};
}

bool meets(const Row& row, double figure) { return row.at_least ? figure >= *row.goal : figure <= *row.goal; }

void print_row(const std::string& operation, const std::string& measured, const std::string& against,
               const std::string& ratio, const std::string& goal, const std::string& met,
               const std::string& plain, const std::string& plain_ratio) {
  std::printf("%-40s %11s %11s %8s %8s %4s %12s %8s\n", operation.c_str(), measured.c_str(), against.c_str(),
              ratio.c_str(), goal.c_str(), met.c_str(), plain.c_str(), plain_ratio.c_str());
}

std::string number(double value, const char* format = "%.0f") {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void print_figures(const Figures& f, const Figures& p) {
  print_row("bytes per live date (1M, from parts)", number(f.bytes_per_date), "", "", "<= 256",
            f.bytes_per_date <= 256 ? "yes" : "no", number(p.bytes_per_date), "");
  print_row("bytes per live date (1M, from text)", number(f.bytes_per_text_date), "", "", "<= 256",
            f.bytes_per_text_date <= 256 ? "yes" : "no", number(p.bytes_per_text_date), "");
  // Raw ICU's own speedup on this machine is what eight threads can reach.
  print_row("8 threads / 1 thread (" + number(f.scaling.cores) + " cores)", "",
            number(f.scaling.icu_speedup, "%.2f"), number(f.scaling.speedup, "%.2f"), ">= ICU",
            f.scaling.speedup >= f.scaling.icu_speedup ? "yes" : "no", "", number(p.scaling.speedup, "%.2f"));
  print_row("start-up tivok9 -e '1' (ms, median)", number(f.startup, "%.1f"), "", "", "<= 15",
            f.startup >= 0 && f.startup <= 15 ? "yes" : "no", number(p.startup, "%.1f"), "");
}

void print_table(const Timings& fast, const Timings& plain, const Figures& fast_figures,
                 const Figures& plain_figures) {
  std::printf("\n");
  print_row("operation", "ns/op", "against", "ratio", "goal", "met", "ns/op plain", "ratio");
  print_row("", "", "", "", "", "", "(no fast paths)", "");
  for (const Row& row : kRows) {
    auto m = fast.find(row.measured);
    auto a = row.against ? fast.find(row.against) : fast.end();
    if (m == fast.end() || (row.against && a == fast.end())) continue;  // filtered out
    // The figure the goal speaks of: the ratio to raw ICU, or the ns themselves.
    double figure = row.against ? m->second / a->second : m->second;
    std::string goal = row.goal ? std::string(row.at_least ? ">= " : "<= ") + number(*row.goal, "%g") : "-";
    std::string met = row.goal ? (meets(row, figure) ? "yes" : "no") : "";
    std::string plain_ns = "", plain_ratio = "";
    if (auto pm = plain.find(row.measured); pm != plain.end()) {
      plain_ns = number(pm->second);
      if (auto pa = row.against ? plain.find(row.against) : plain.end(); pa != plain.end())
        plain_ratio = number(pm->second / pa->second, "%.3f");
    }
    print_row(row.operation, number(m->second), row.against ? number(a->second) : "",
              row.against ? number(figure, "%.3f") : "", goal, met, plain_ns, plain_ratio);
  }
  if (fast_figures.bytes_per_date >= 0) print_figures(fast_figures, plain_figures);
  std::printf(
      "\nns/op: median of the repetitions; against: raw ICU doing the same engine work in the same run\n"
      "(for the span rows, the 1-day figure; for threads, raw ICU's own speedup on this machine).\n"
      "A goal of \"-\": the row shows its ratio to raw ICU only; (ns): the goal is in ns per call.\n"
      "plain: TIVOK9_NO_FAST_PATHS=1, every cache and fast path off.\n");
}

Timings run_benchmarks(bool fast_paths) {
  std::fprintf(stderr, "fast paths %s:\n", fast_paths ? "on" : "off");
  tivok9::engine::set_fast_paths_enabled(fast_paths);
  Timings timings;
  Collector collector(timings);
  benchmark::RunSpecifiedBenchmarks(&collector);
  return timings;
}

bool given(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with(flag)) return true;
  return false;
}

// Repetitions, a short minimum time and interleaving unless the caller
// chose otherwise. Interleaved, the repetitions of every benchmark run in a
// random order among one another's, so that a stretch of a slower machine
// (a shared host lends its cores out) falls on both sides of a ratio alike
// rather than on the one that happened to run then.
std::vector<char*> with_defaults(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char min_time[] = "--benchmark_min_time=0.1";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::string_view(argv[i]) != "--fast-only" && std::string_view(argv[i]) != "--peers-only")
      args.push_back(argv[i]);
  if (!given(argc, argv, "--benchmark_repetitions")) args.push_back(repetitions);
  if (!given(argc, argv, "--benchmark_min_time")) args.push_back(min_time);
  if (!given(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(interleaving);
  return args;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
  std::vector<char*> args = bench::with_defaults(argc, argv);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // A filtered run is someone looking at a few operations: the figures and
  // the script-level table, which take a while, come with the whole table only.
  bool whole = !bench::given(argc, argv, "--benchmark_filter");
  if (!bench::given(argc, argv, "--peers-only")) {
    // --fast-only skips the second run, for profiling the fast paths alone.
    bool both = !bench::given(argc, argv, "--fast-only");
    bench::Timings fast = bench::run_benchmarks(true);
    bench::Figures fast_figures = whole ? bench::measure_figures(true) : bench::Figures{};
    bench::Timings plain = both ? bench::run_benchmarks(false) : bench::Timings{};
    bench::Figures plain_figures = whole && both ? bench::measure_figures(false) : bench::Figures{};
    tivok9::engine::set_fast_paths_enabled(true);
    bench::print_table(fast, plain, fast_figures, plain_figures);
  }
  if (whole) bench::print_peer_table();
  benchmark::Shutdown();
  return 0;
}
