// The free calls the shell answers itself, besides help(): args() gives the
// arguments after "--", exit(n) and quit(n) end the run.
#pragma once

#include <string>
#include <vector>

#include "tivok9/runtime.h"

namespace shell {

// Raised by exit(n): whoever runs the statements stops and exits with status.
// Not a std::exception, so no statement's failure handling catches it.
struct ExitRequest {
  int status = 0;
};

// True for args, exit and quit unless a module registered the name, which then wins.
bool is_shell_call(tivok9::Tag name);

// Every such name, for completion and suggestions.
std::vector<std::string> shell_call_names();

// Runs one; a wrong argument raises a tivok9::Failure, exit raises ExitRequest.
tivok9::Value shell_call(tivok9::Tag name, const tivok9::Args& args,
                         const std::vector<std::string>& script_args);

}  // namespace shell
