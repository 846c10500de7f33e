// Any bytes as a script, through the shell's lexer, parser and evaluator the
// way the shell runs a file: a syntax error stops the source, a failing
// statement stops only itself, and every value is shown through its string
// form. What the shell prints is thrown away; only faults matter.
#include <iostream>
#include <streambuf>

#include "evaluator.h"
#include "harness.h"
#include "parser.h"
#include "report.h"
#include "script_error.h"

namespace {

struct Discard : std::streambuf {
  int overflow(int c) override { return c; }
};

// Unlike the shell's runner this lets any C++ exception out, so that the
// fuzzer sees it: the shell would only report it as a failed statement.
void run(const shell::Source& source) {
  shell::Program program;
  try {
    program = shell::parse(source.text());
  } catch (const shell::ScriptError& error) {
    shell::report_error(source, error);
    return;
  }
  shell::Evaluator evaluator(fuzz::interp());
  for (const shell::Statement& statement : program) {
    try {
      tivok9::Value value = evaluator.execute(statement);
      if (!value.is_void()) shell::print_value(tivok9::display_string(fuzz::interp(), value));
    } catch (const shell::ScriptError& error) {
      if (error.message.starts_with(u"Internal error")) fuzz::fault(error.message);
      shell::report_error(source, error);
    } catch (const tivok9::Failure& failure) {
      fuzz::require_deliberate(failure);
      shell::report_error(source, shell::ScriptError{failure.code(), failure.message(), statement.position});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Discard discard;
  std::cout.rdbuf(&discard);
  std::cerr.rdbuf(&discard);
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::reset_thread_variables();
  run(shell::Source("fuzz.tk9", std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
