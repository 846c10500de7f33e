#include "compare.h"

#include <algorithm>

namespace script_runner {
namespace {

bool meets(const Expected& expected, const Printed& printed) {
  return expected.error == printed.error && expected.text == printed.text &&
         (!expected.error || expected.line == printed.line);
}

std::string shown(const Expected& expected) {
  return (expected.error ? "error '" : "'") + expected.text + "'";
}

std::string shown(const Printed& printed) {
  if (!printed.error) return "'" + printed.text + "'";
  return "error '" + printed.text + "' reported at line " + std::to_string(printed.line);
}

// The longest run of expectations met in order: for each pair of positions,
// the length of the longest common run of what follows them.
std::vector<std::vector<int>> common_runs(const std::vector<Expected>& expected,
                                          const std::vector<Printed>& printed) {
  std::vector<std::vector<int>> run(expected.size() + 1, std::vector<int>(printed.size() + 1, 0));
  for (size_t e = expected.size(); e-- > 0;) {
    for (size_t p = printed.size(); p-- > 0;) {
      run[e][p] = meets(expected[e], printed[p]) ? run[e + 1][p + 1] + 1
                                                 : std::max(run[e + 1][p], run[e][p + 1]);
    }
  }
  return run;
}

// The faults between two met expectations: the unmet expectations and the
// unexpected output there, paired in order where both remain. Output
// nobody expected is put between the statements that bound it.
void report_gap(std::string_view source, const std::vector<const Expected*>& unmet,
                const std::vector<const Printed*>& unexpected, int after_line, int before_line,
                std::vector<std::string>& faults) {
  std::string file(source);
  size_t paired = std::min(unmet.size(), unexpected.size());
  for (size_t i = 0; i < paired; ++i) {
    faults.push_back(file + ':' + std::to_string(unmet[i]->line) + ": expected " + shown(*unmet[i]) +
                     ", got " + shown(*unexpected[i]));
  }
  for (size_t i = paired; i < unmet.size(); ++i) {
    faults.push_back(file + ':' + std::to_string(unmet[i]->line) + ": expected " + shown(*unmet[i]) +
                     ", which never appeared");
  }
  for (size_t i = paired; i < unexpected.size(); ++i) {
    const Printed& extra = *unexpected[i];
    std::string lines = extra.error ? std::to_string(extra.line)
                        : after_line == before_line
                            ? std::to_string(after_line)
                            : std::to_string(after_line) + '-' + std::to_string(before_line);
    faults.push_back(file + ':' + lines + ": unexpected output " + shown(extra) +
                     (extra.error ? "" : ", which no statement of these lines expects"));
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
