// What the shell writes: statement values on standard output, failures on
// standard error as "SOURCE:LINE: error CODE: MESSAGE", the failing call
// when the message does not name it, the source line and a caret under the
// failing call.
#pragma once

#include <stdexcept>
#include <string_view>

#include "script_error.h"
#include "source.h"

namespace shell {

// Standard output could not be written (a full disk, say): the run stops
// and fails, as other tools do.
struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Raises OutputError when standard output fails.
void print_value(std::u16string_view text);
// Writes out what standard output holds; raises OutputError when that fails.
void finish_output();

// Flushes standard output first, so that both streams keep their order.
void report_error(const Source& source, const ScriptError& error);

}  // namespace shell
