#include "printed.h"

#include <optional>
#include <regex>

namespace script_runner {
namespace {

std::vector<std::string> lines_of(std::string_view output) {
  std::vector<std::string> lines;
  while (!output.empty()) {
    size_t end = output.find('\n');
    lines.emplace_back(output.substr(0, end));
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
  }
  return lines;
}

std::string regex_escaped(std::string_view text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(std::string(text), special, R"(\$&)");
}

bool is_caret_line(const std::vector<std::string>& lines, size_t i) {
  static const std::regex caret(R"([ \t]*\^)");
  return i < lines.size() && std::regex_match(lines[i], caret);
}

// How many lines follow an error's first line as part of its report.
size_t report_tail(const std::vector<std::string>& lines, size_t first) {
  bool has_call = first + 1 < lines.size() && lines[first + 1].starts_with("  in ");
  if (has_call && is_caret_line(lines, first + 3)) return 3;
  if (is_caret_line(lines, first + 2)) return 2;
  return 0;
}

}  // namespace

std::vector<Printed> split_output(std::string_view output, std::string_view script_file) {
  // A syntax error also names the column: "SOURCE:LINE:COLUMN: error ".
  const std::regex error_head(regex_escaped(script_file) + R"(:(\d+)(?::\d+)?: error (.*))");
  std::vector<std::string> lines = lines_of(output);
  std::vector<Printed> printed;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch head;
    if (!std::regex_match(lines[i], head, error_head)) {
      printed.push_back(Printed{false, 0, lines[i]});
      continue;
    }
    printed.push_back(Printed{true, std::stoi(head[1]), head[2]});
    i += report_tail(lines, i);
  }
  return printed;
}

}  // namespace script_runner
