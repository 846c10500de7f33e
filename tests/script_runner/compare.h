#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expectations.h"
#include "printed.h"

namespace script_runner {

// What the script printed against what its statements expect: one message
// a fault, each naming a script line ("SOURCE:LINE: ..."); none when every
// expectation is met and nothing else was printed. LAST_LINE is the
// script's last line.
std::vector<std::string> compare(const std::vector<Expected>& expected, const std::vector<Printed>& printed,
                                 std::string_view script_file, int last_line);

}  // namespace script_runner
