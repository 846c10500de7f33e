// --time N: the statements of the scripts run N times over, as N runs of the
// whole script would run them, and each one's time per run is printed.
#pragma once

#include <ostream>
#include <vector>

#include "runner.h"
#include "source.h"
#include "syntax.h"

namespace shell {

// Values are not printed, so that printing is not timed; a failure is
// reported the first time only. False when any statement failed.
bool time_statements(Runner& runner, const std::vector<Source>& sources, const std::vector<Program>& programs,
                     int runs, std::ostream& out);

}  // namespace shell
