// Runs statements against the runtime. Script variables live here; every
// operation is a call through the runtime's dispatch.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "syntax.h"
#include "tivok9/runtime.h"

namespace shell {

class Evaluator {
 public:
  explicit Evaluator(tivok9::Interp& interp) : interp_(interp) {}

  // The statement's value to show; void when nothing is to be printed.
  // A failure raises ScriptError at the call that failed.
  tivok9::Value execute(const Statement& statement);

  // Where the parser gives each variable its slot.
  VariableSlots& variable_slots() { return slots_; }

  // The variables assigned so far, by name.
  std::unordered_map<std::string, tivok9::Value> variables() const;

  // What args() gives: the arguments after "--" on the command line.
  void set_script_args(std::vector<std::string> args) { script_args_ = std::move(args); }

 private:
  // Each takes the tables of the statement's program, where its parts are.
  tivok9::Value assign_variable(const ProgramTables& tables, const Statement& statement);
  tivok9::Value assign_member(const ProgramTables& tables, const Statement& statement);
  tivok9::Value evaluate(const ProgramTables& tables, Index expr);
  const tivok9::Value& operand(const ProgramTables& tables, Index expr, tivok9::Value& held);
  tivok9::Value free_call(const ProgramTables& tables, const Expr& call);
  tivok9::Value help(const ProgramTables& tables, const Expr& call);
  tivok9::Args arguments(const ProgramTables& tables, const Expr& call);

  tivok9::Value apply(BinaryOp op, tivok9::LocalCallSite& site, const tivok9::Value& left,
                      const tivok9::Value& right, Position at);
  tivok9::Value call_member(tivok9::LocalCallSite& site, const tivok9::Value& target, tivok9::Tag name,
                            const tivok9::Args& args, Position at);
  const tivok9::Value* assigned(Index slot) const;
  const tivok9::Value& lookup(Index slot, Position at) const;
  [[noreturn]] void fail_unknown(const std::string& name, Position at) const;

  tivok9::Interp& interp_;
  VariableSlots slots_;
  std::vector<std::optional<tivok9::Value>> values_;  // by slot; empty until assigned
  std::vector<std::string> script_args_;
};

}  // namespace shell
