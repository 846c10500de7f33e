#include "timing.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace shell {
namespace {

using Clock = std::chrono::steady_clock;

// The processor's time-stamp counter where there is one: read in a few
// cycles, where the steady clock takes tens of nanoseconds, which the
// cheapest statements would otherwise be timed as.
uint64_t ticks() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return static_cast<uint64_t>(Clock::now().time_since_epoch().count());
#endif
}

// Ticks to nanoseconds by their ratio to the steady clock over the whole run.
class Stopwatch {
 public:
  Stopwatch() : clock_start_(Clock::now()), ticks_start_(ticks()) {}

  double nanoseconds_per_tick() const {
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - clock_start_).count();
    uint64_t elapsed = ticks() - ticks_start_;
    return elapsed ? ns / static_cast<double>(elapsed) : 0;
  }

 private:
  Clock::time_point clock_start_;
  uint64_t ticks_start_;
};

struct TimedStatement {
  const Source* source;
  const Statement* statement;
  uint64_t ticks = 0;
  bool failed = false;
};

// A time per run in the unit that shows it best: 812 ns, 3.41 us, 12.5 ms.
std::string per_run(double total_ns, int runs) {
  double ns = total_ns / runs;
  char text[32];
  if (ns < 1e3)
    std::snprintf(text, sizeof text, "%.0f ns", ns);
  else if (ns < 1e6)
    std::snprintf(text, sizeof text, "%.3g us", ns / 1e3);
  else if (ns < 1e9)
    std::snprintf(text, sizeof text, "%.3g ms", ns / 1e6);
  else
    std::snprintf(text, sizeof text, "%.3g s", ns / 1e9);
  return text;
}

std::string_view trimmed(std::string_view line) {
  size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return line.substr(begin, line.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

bool time_statements(Runner& runner, const std::vector<Source>& sources, const std::vector<Program>& programs,
                     int runs, std::ostream& out) {
  std::vector<TimedStatement> timed;
  for (size_t i = 0; i < sources.size(); ++i)
    for (const Statement& statement : programs[i]) timed.push_back({&sources[i], &statement});
  Stopwatch stopwatch;
  // One reading between two statements ends the one and starts the next.
  uint64_t previous = ticks();
  for (int run = 0; run < runs; ++run) {
    for (TimedStatement& t : timed) {
      bool succeeded = runner.run_repeated(*t.source, *t.statement, !t.failed);
      uint64_t now = ticks();
      t.ticks += now - previous;
      previous = now;
      t.failed |= !succeeded;
    }
  }
  double ns_per_tick = stopwatch.nanoseconds_per_tick();
  bool all_succeeded = true;
  out << "time per run, over " << runs << (runs == 1 ? " run:\n" : " runs:\n");
  for (const TimedStatement& t : timed) {
    const Position& at = t.statement->position;
    std::string where = t.source->name() + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
    char line[64];
    std::snprintf(line, sizeof line, "%-14s %10s  ", where.c_str(),
                  per_run(static_cast<double>(t.ticks) * ns_per_tick, runs).c_str());
    out << line << trimmed(t.source->line(at.line)) << (t.failed ? "  (failed)" : "") << '\n';
    all_succeeded &= !t.failed;
  }
  return all_succeeded;
}

}  // namespace shell
