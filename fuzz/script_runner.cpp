/*
 * Parses the whole script before any of it runs, then executes its statements in order on one
 * evaluator made for this run, over the interpreter that all runs share.
 */
#include "script_runner.h"

#include <iostream>
#include <streambuf>

#include "evaluator.h"
#include "harness.h"
#include "parser.h"
#include "report.h"
#include "script_error.h"

namespace fuzz {
namespace {

struct Discard : std::streambuf {
  // With no buffer set, each character written arrives here; returning it reports success, so the
  // streams do not go bad.
  int overflow(int c) override { return c; }
};

}  // namespace

void silence_shell_output() {
  // Static because the streams keep the bare pointer and may still be flushed at exit.
  static Discard discard;
  std::cout.rdbuf(&discard);
  std::cerr.rdbuf(&discard);
}

void run_script(std::string text) {
  shell::Source source("fuzz.tk9", std::move(text));
  shell::Evaluator evaluator(interp());
  shell::Program program;
  try {
    program = shell::parse(source.text(), 1, evaluator.variable_slots());
  } catch (const shell::ScriptError& error) {
    shell::report_error(source, error);
    return;
  }
  for (const shell::Statement& statement : program) {
    try {
      tivok9::Value value = evaluator.execute(statement);
      if (!value.is_void()) shell::print_value(tivok9::display_string(interp(), value));
    } catch (const shell::ScriptError& error) {
      if (error.message.starts_with(u"Internal error")) fault(error.message);
      shell::report_error(source, error);
    } catch (const tivok9::Failure& failure) {
      require_deliberate(failure);
      shell::report_error(source, shell::ScriptError{failure.code(), failure.message(), statement.position});
    }
  }
}

}  // namespace fuzz
