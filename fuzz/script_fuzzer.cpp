// Any bytes as a script, run as the shell runs a file.
#include <cstdint>
#include <string>

#include "harness.h"
#include "script_runner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_shell_output();
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::reset_thread_variables();
  fuzz::run_script(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
