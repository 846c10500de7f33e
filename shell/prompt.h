// The interactive prompt: one line at a time from a terminal, with line
// editing, history and completion; each result printed, and an error ends
// only its statement. A statement may go on over several lines.
#pragma once

#include "runner.h"

namespace shell {

// Status 0 when left with Ctrl-D, exit or quit, whatever failed on the
// way (a prompt is no script); n after exit(n).
int run_prompt(Runner& runner);

}  // namespace shell
