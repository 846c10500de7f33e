// A module whose entry points throw what THROWING_MODULE names, for the
// loader's tests: "init" or "lookup" (the run-function lookup), each followed
// by ":int" (throw 42) or ":exception" (a std::runtime_error), or "run:int"
// (its run function throws 42). Anything else loads as a module that
// registers nothing.
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tivok9/runtime.h"

namespace {

void throw_if(const std::string& step) {
  const char* asked = std::getenv("THROWING_MODULE");
  std::string what = asked ? asked : "";
  if (what == step + ":int") throw 42;
  if (what == step + ":exception") throw std::runtime_error("thrown by the " + step + " step");
}

tivok9::Value run(tivok9::Interp&, tivok9::Frame&) {
  throw_if("run");
  return {};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void tivok9_module_init() { throw_if("init"); }

extern "C" __attribute__((visibility("default"))) tivok9::MethodFn tivok9_get_run_func() {
  throw_if("lookup");
  return &run;
}
