#include "runner.h"

#include "lexer.h"
#include "parser.h"
#include "report.h"
#include "script_error.h"

namespace shell {

std::optional<Program> Runner::parse(const Source& source) {
  try {
    return shell::parse(tokenize(source.text(), source.first_line()));
  } catch (const ScriptError& error) {
    report_error(source, error);
    return std::nullopt;
  }
}

bool Runner::run(const Source& source, const Program& program) {
  bool all_succeeded = true;
  for (const Statement& statement : program) all_succeeded = run(source, statement) && all_succeeded;
  return all_succeeded;
}

// Printing is part of the statement: an asString that fails is its failure.
bool Runner::run(const Source& source, const Statement& statement) {
  try {
    tivok9::Value value = evaluator_.execute(statement);
    if (!value.is_void()) print_value(tivok9::display_string(interp_, value));
    return true;
  } catch (const ScriptError& error) {
    report_error(source, error);
  } catch (const tivok9::Failure& failure) {
    report_error(source, ScriptError{failure.code(), failure.message(), statement.position});
  } catch (const std::exception& exception) {
    report_error(source, ScriptError{tivok9::code::kRuntime, tivok9::utf16(exception.what()), statement.position});
  }
  return false;
}

}  // namespace shell
