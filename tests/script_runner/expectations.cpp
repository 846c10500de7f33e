#include "expectations.h"

#include <fstream>
#include <optional>
#include <string_view>

namespace script_runner {
namespace {

constexpr std::string_view kValue = "// expect:";
constexpr std::string_view kError = "// expect error:";

// Where the line's comment starts, skipping "//" inside quoted strings
// (either quote, backslash escapes) as the shell's lexer does.
size_t comment_start(std::string_view line) {
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (line.substr(i).starts_with("//")) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool is_blank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

// The expectation a comment states, if it is one: the text after the
// marker and one blank.
std::optional<Expected> expectation_in(std::string_view comment, int line) {
  for (auto [marker, error] : {std::pair{kValue, false}, std::pair{kError, true}}) {
    if (!comment.starts_with(marker)) continue;
    std::string_view text = comment.substr(marker.size());
    if (text.starts_with(' ')) text.remove_prefix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    return Expected{line, error, std::string(text)};
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Expected> read_expectations(const std::vector<std::string>& script) {
  std::vector<Expected> expectations;
  int statement = 0;        // the line of the last statement
  bool follows_it = false;  // the previous line was that statement or one of its expectations
  for (size_t i = 0; i < script.size(); ++i) {
    int line = static_cast<int>(i) + 1;
    std::string_view text = script[i];
    size_t start = comment_start(text);
    std::string_view code = text.substr(0, start);
    std::string_view comment = start == std::string_view::npos ? "" : text.substr(start);
    std::optional<Expected> expected = expectation_in(comment, line);
    if (!is_blank(code)) {
      statement = line;
      follows_it = true;
    } else if (expected && !follows_it) {
      throw BadExpectation(line,
                           "an expectation on a line of its own must follow its statement's line "
                           "or another expectation directly");
    } else if (!expected) {
      follows_it = false;
    }
    if (expected) {
      expected->line = statement;
      expectations.push_back(*expected);
    }
  }
  return expectations;
}

}  // namespace script_runner
