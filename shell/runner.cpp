/*
 * Turns failures into reports and booleans, so one bad statement does not stop those after it. A
 * source goes through parse first and its program through the public run, which hands the
 * statements singly to the private overload; run_repeated enters that overload directly. They
 * share one evaluator, whose variable slots are handed out during parsing.
 */
#include "runner.h"

#include "parser.h"
#include "report.h"
#include "script_error.h"

namespace shell {

std::optional<Program> Runner::parse(const Source& source) {
  try {
    return shell::parse(source.text(), source.first_line(), variable_slots());
  } catch (const ScriptError& error) {
    report_error(source, error);
    return std::nullopt;
  }
}

bool Runner::run(const Source& source, const Program& program) {
  bool all_succeeded = true;
  // The call stands left of && so that a statement still runs after an earlier one failed.
  for (const Statement& statement : program)
    all_succeeded = run(source, statement, Runs::Once, true) && all_succeeded;
  return all_succeeded;
}

bool Runner::run_repeated(const Source& source, const Statement& statement, bool report_failure) {
  return run(source, statement, Runs::Repeatedly, report_failure);
}

// Printing is part of a statement run once: an asString that fails is its
// failure. A repeated one is not printed, so that printing is not timed.
bool Runner::run(const Source& source, const Statement& statement, Runs runs, bool report_failure) {
  auto report = [&](const ScriptError& error) {
    if (report_failure) report_error(source, error);
  };
  try {
    tivok9::Value value = evaluator_.execute(statement);
    if (runs == Runs::Once && !value.is_void()) print_value(tivok9::display_string(interp_, value));
    return true;
  } catch (const ScriptError& error) {
    report(error);
  } catch (const OutputError&) {
    // OutputError derives from std::exception, so it needs its own handler ahead of that one;
    // rethrown, it ends the whole run instead of counting as one statement's failure.
    throw;
  } catch (const std::bad_alloc&) {
    report(ScriptError{tivok9::code::kRuntime, u"out of memory", statement.position});
  } catch (const tivok9::Failure& failure) {
    report(ScriptError{failure.code(), failure.message(), statement.position});
  } catch (const std::exception& exception) {
    report(ScriptError{tivok9::code::kRuntime, tivok9::utf16(exception.what()), statement.position});
  }
  return false;
}

}  // namespace shell
