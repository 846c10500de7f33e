// A script through the shell's lexer, parser and evaluator the way the shell
// runs a file: a syntax error stops the source, a failing statement stops
// only itself, and every value is shown through its string form. What the
// shell prints is thrown away; only faults matter.
#pragma once

#include <string>

namespace fuzz {

// Sends what the shell would print nowhere; call once, at initialization.
void silence_shell_output();

// Unlike the shell's runner this lets any C++ exception out, so that the
// fuzzer sees it: the shell would only report it as a failed statement.
void run_script(std::string text);

}  // namespace fuzz
