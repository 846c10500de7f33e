// What the shell writes: statement values on standard output, failures on
// standard error as "SOURCE:LINE: error CODE: MESSAGE", the failing call
// when the message does not name it, the source line and a caret under the
// failing call.
#pragma once

#include <string_view>

#include "script_error.h"
#include "source.h"

namespace shell {

void print_value(std::u16string_view text);

// Flushes standard output first, so that both streams keep their order.
void report_error(const Source& source, const ScriptError& error);

}  // namespace shell
