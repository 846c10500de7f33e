#include "compare.h"

#include <algorithm>

namespace script_runner {
namespace {

bool meets(const Expected& expected, const Printed& printed) {
  return expected.error == printed.error && expected.text == printed.text &&
         (!expected.error || expected.line == printed.line);
}

std::string expected_line(const Expected& expected) {
  return "\n  expected: " + std::string(expected.error ? "error " : "") + expected.text;
}

// An error shows the line it was reported at when that is not STATEMENT.
std::string printed_line(const Printed& printed, int statement) {
  if (!printed.error) return "\n  printed:  " + printed.text;
  std::string elsewhere =
      printed.line == statement ? "" : " (reported at line " + std::to_string(printed.line) + ")";
  return "\n  printed:  error " + printed.text + elsewhere;
}

// The longest run of expectations met in order: for each pair of positions,
// the length of the longest common run of what follows them.
std::vector<std::vector<int>> common_runs(const std::vector<Expected>& expected,
                                          const std::vector<Printed>& printed) {
  std::vector<std::vector<int>> run(expected.size() + 1, std::vector<int>(printed.size() + 1, 0));
  for (size_t e = expected.size(); e-- > 0;) {
    for (size_t p = printed.size(); p-- > 0;) {
      run[e][p] =
          meets(expected[e], printed[p]) ? run[e + 1][p + 1] + 1 : std::max(run[e + 1][p], run[e][p + 1]);
    }
  }
  return run;
}

// The faults between two met expectations: the unmet expectations and the
// unexpected output there, paired in order where both remain. A value line
// nobody expected is placed between the lines of the met expectations around
// it (or the script's ends): any statement from one to the other may have
// printed it.
void report_gap(std::string_view source, const std::vector<const Expected*>& unmet,
                const std::vector<const Printed*>& unexpected, int after_line, int before_line,
                std::vector<std::string>& faults) {
  auto at = [&](int line) { return std::string(source) + ':' + std::to_string(line) + ": "; };
  size_t paired = std::min(unmet.size(), unexpected.size());
  for (size_t i = 0; i < paired; ++i) {
    faults.push_back(at(unmet[i]->line) + "the statement printed something else" + expected_line(*unmet[i]) +
                     printed_line(*unexpected[i], unmet[i]->line));
  }
  for (size_t i = paired; i < unmet.size(); ++i) {
    faults.push_back(at(unmet[i]->line) + "an expected line never appeared" + expected_line(*unmet[i]));
  }
  for (size_t i = paired; i < unexpected.size(); ++i) {
    const Printed& extra = *unexpected[i];
    if (extra.error) {
      faults.push_back(at(extra.line) + "an error that no statement expects" +
                       printed_line(extra, extra.line));
      continue;
    }
    std::string by = after_line == before_line ? "line " + std::to_string(after_line)
                                               : "one of lines " + std::to_string(after_line) + " to " +
                                                     std::to_string(before_line);
    faults.push_back(at(after_line) + "output that no statement expects, printed by " + by +
                     printed_line(extra, 0));
  }
}

}  // namespace

std::vector<std::string> compare(const std::vector<Expected>& expected, const std::vector<Printed>& printed,
                                 std::string_view script_file, int last_line) {
  std::vector<std::vector<int>> run = common_runs(expected, printed);
  std::vector<std::string> faults;
  std::vector<const Expected*> unmet;
  std::vector<const Printed*> unexpected;
  int last_met_line = 1;
  size_t e = 0, p = 0;
  auto close_gap = [&](int next_line) {
    report_gap(script_file, unmet, unexpected, last_met_line, next_line, faults);
    unmet.clear();
    unexpected.clear();
  };
  // Along the longest common run: each expectation met in it closes the gap
  // of faults before it.
  while (e < expected.size() || p < printed.size()) {
    if (e < expected.size() && p < printed.size() && meets(expected[e], printed[p]) &&
        run[e][p] == run[e + 1][p + 1] + 1) {
      close_gap(expected[e].line);
      last_met_line = expected[e].line;
      ++e, ++p;
    } else if (p == printed.size() || (e < expected.size() && run[e + 1][p] >= run[e][p + 1])) {
      unmet.push_back(&expected[e++]);
    } else {
      unexpected.push_back(&printed[p++]);
    }
  }
  close_gap(last_line);
  return faults;
}

}  // namespace script_runner
