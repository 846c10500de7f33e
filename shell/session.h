// Runs the scripts of a command line, or the prompt when there are none and
// standard input is a terminal. Returns the exit status.
#pragma once

#include <vector>

#include "options.h"
#include "runner.h"

namespace shell {

// Every source is read and parsed before the first statement runs, so a
// syntax error anywhere stops them all; only statements arriving through a
// pipe run as they arrive. Status 1 when anything failed, standard output
// included, n after exit(n); out of memory while reading is a SettingError.
// With time_runs, the statements run that many times and are timed.
int run_scripts(Runner& runner, const std::vector<ScriptInput>& inputs, int time_runs = 0);

}  // namespace shell
