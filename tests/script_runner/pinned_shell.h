#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace script_runner {

// What a program wrote to its standard output and standard error, in one
// stream in the order written, and the signal that ended it, if one did.
struct Run {
  std::string output;
  int signal;
};

// Runs ARGV (its program found on PATH unless it names a path) from DIRECTORY with no input, under the zone,
// locale and current moment every script test is pinned to.
Run run_pinned(const std::vector<std::string>& argv, const std::filesystem::path& directory);

}  // namespace script_runner
