#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace script_runner {

// One thing the script printed: a value line, or an error the shell reported
// (its first line without the "SOURCE:LINE: error " prefix, and that LINE).
struct Printed {
  bool error;
  int line;  // for an error, the script line it names; else 0
  std::string text;
};

// The shell's output cut into what it printed. An error report is its first
// line, then the call it happened in ("  in ..."), the script line (or a
// window of it) and the caret under the place: those follow from the script
// line and the shell's own tests check them, so here they belong to the
// error and are not compared.
std::vector<Printed> split_output(std::string_view output, std::string_view script_file);

}  // namespace script_runner
