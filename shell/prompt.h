// The interactive prompt: one line at a time from a terminal, with line
// editing, history and completion; each result printed, and an error ends
// only its line.
#pragma once

#include "runner.h"

namespace shell {

// Status 1 when any line failed, as for a script.
int run_prompt(Runner& runner);

}  // namespace shell
