#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace script_runner {

// One line a statement must print: a value line, or the first line of an
// error the shell reports for the statement's own line.
struct Expected {
  int line;  // the statement's line in the script
  bool error;
  std::string text;
};

// A script whose expectations cannot be read: a misplaced comment.
struct BadExpectation : std::runtime_error {
  BadExpectation(int line, const std::string& why) : std::runtime_error(why), line(line) {}
  int line;
};

// The script's lines, without their line ends.
std::vector<std::string> read_lines(const std::filesystem::path& file);

// Every expectation of the script, in the order the lines are written.
std::vector<Expected> read_expectations(const std::vector<std::string>& script);

}  // namespace script_runner
