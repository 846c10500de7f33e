#include "timing.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace shell {
namespace {

using Clock = std::chrono::steady_clock;

struct TimedStatement {
  const Source* source;
  const Statement* statement;
  Clock::duration total{};
  bool failed = false;
};

// A time per run in the unit that shows it best: 812 ns, 3.41 us, 12.5 ms.
std::string per_run(Clock::duration total, int runs) {
  double ns = std::chrono::duration<double, std::nano>(total).count() / runs;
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
  for (int run = 0; run < runs; ++run) {
    for (TimedStatement& t : timed) {
      Clock::time_point start = Clock::now();
      bool succeeded = runner.run_unprinted(*t.source, *t.statement, !t.failed);
      t.total += Clock::now() - start;
      t.failed |= !succeeded;
    }
  }
  bool all_succeeded = true;
  out << "time per run, over " << runs << (runs == 1 ? " run:\n" : " runs:\n");
  for (const TimedStatement& t : timed) {
    const Position& at = t.statement->position;
    std::string where = t.source->name() + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
    char line[64];
    std::snprintf(line, sizeof line, "%-14s %10s  ", where.c_str(), per_run(t.total, runs).c_str());
    out << line << trimmed(t.source->line(at.line)) << (t.failed ? "  (failed)" : "") << '\n';
    all_succeeded &= !t.failed;
  }
  return all_succeeded;
}

}  // namespace shell
