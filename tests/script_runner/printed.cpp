#include "printed.h"

#include <charconv>
#include <optional>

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

// The caret line under an error's place: blanks (tabs copied from the
// script line), then '^'.
bool is_caret_line(const std::vector<std::string>& lines, size_t i) {
  return i < lines.size() && lines[i].ends_with('^') &&
         lines[i].find_first_not_of(" \t") == lines[i].size() - 1;
}

// Reads the number at the front of TEXT and skips it; false if there is none.
bool skip_number(std::string_view& text, int& number) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return fault == std::errc();
}

// An error's first line: "SOURCE:LINE: error TEXT", or for a syntax error
// "SOURCE:LINE:COLUMN: error TEXT".
std::optional<Printed> error_head(std::string_view line, std::string_view script_file) {
  Printed error{true, 0, {}};
  if (!line.starts_with(script_file) || !line.substr(script_file.size()).starts_with(':')) return {};
  line.remove_prefix(script_file.size() + 1);
  if (!skip_number(line, error.line)) return {};
  constexpr std::string_view kError = ": error ";
  if (!line.starts_with(kError) && line.starts_with(':')) {  // a syntax error's column
    line.remove_prefix(1);
    int column;
    if (!skip_number(line, column)) return {};
  }
  if (!line.starts_with(kError)) return {};
  error.text = line.substr(kError.size());
  return error;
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
  std::vector<std::string> lines = lines_of(output);
  std::vector<Printed> printed;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<Printed> error = error_head(lines[i], script_file);
    printed.push_back(error ? *error : Printed{false, 0, lines[i]});
    if (error) i += report_tail(lines, i);
  }
  return printed;
}

}  // namespace script_runner
