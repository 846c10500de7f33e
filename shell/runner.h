// Runs sources: parses a whole source first, then runs its statements one
// by one, printing their values and reporting each failure.
#pragma once

#include <optional>

#include "evaluator.h"
#include "source.h"
#include "syntax.h"

namespace shell {

// A statement run once prints its value; one run again and again (timed) does not.
enum class Runs : bool { Once, Repeatedly };

class Runner {
 public:
  explicit Runner(tivok9::Interp& interp) : interp_(interp), evaluator_(interp) {}

  // The statements of the source, or nothing after reporting its syntax error.
  std::optional<Program> parse(const Source& source);

  // Runs every statement, going on after a failure; false when any failed.
  bool run(const Source& source, const Program& program);

  // Runs one statement of those run many times over, without printing its
  // value, reporting a failure only when asked; false when it failed.
  bool run_repeated(const Source& source, const Statement& statement, bool report_failure);

  // The script variables so far, for completion at the prompt.
  std::unordered_map<std::string, tivok9::Value> variables() const { return evaluator_.variables(); }

  // Where the parser gives each variable its slot, for whoever parses statements to run here.
  VariableSlots& variable_slots() { return evaluator_.variable_slots(); }

  void set_script_args(std::vector<std::string> args) { evaluator_.set_script_args(std::move(args)); }

 private:
  bool run(const Source& source, const Statement& statement, Runs runs, bool report_failure);

  tivok9::Interp& interp_;
  Evaluator evaluator_;
};

}  // namespace shell
