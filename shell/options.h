// The command line of tivok9.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace shell {

// A script to run: a file (the path "-" is standard input) or -e text.
struct ScriptInput {
  enum class Kind { File, Text } kind;
  std::string value;
};

struct Options {
  std::optional<std::string> zone;
  std::optional<std::string> locale;
  std::optional<std::string> module;
  std::optional<std::string> doc;
  std::optional<double> now;
  int time_runs = 0;                 // --time N: run the statements N times and show each one's time per run
  std::vector<ScriptInput> scripts;  // in command-line order
  std::vector<std::string> script_args;  // after "--", what args() gives the scripts
  bool help = false;
  bool version = false;
};

// A command line that cannot be used; main prints it with the usage hint.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Options parse_options(int argc, const char* const* argv);

std::string usage_text();

}  // namespace shell
