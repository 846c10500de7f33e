// Runs statements against the runtime. Script variables live here; every
// operation is a call through the runtime's dispatch.
#pragma once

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

  const std::unordered_map<std::string, tivok9::Value>& variables() const { return variables_; }

  // What args() gives: the arguments after "--" on the command line.
  void set_script_args(std::vector<std::string> args) { script_args_ = std::move(args); }

 private:
  tivok9::Value evaluate(const Expr& expr);
  tivok9::Value evaluate(const Literal& literal, Position at);
  tivok9::Value evaluate(const Variable& variable, Position at);
  tivok9::Value evaluate(const MemberCall& call, Position at);
  tivok9::Value evaluate(const FreeCall& call, Position at);
  tivok9::Value help(const FreeCall& call, Position at);
  tivok9::Value evaluate(const Unary& unary, Position at);
  tivok9::Value evaluate(const Binary& binary, Position at);

  tivok9::Value execute(const ExprStatement& statement, Position at);
  tivok9::Value execute(const AssignVariable& statement, Position at);
  tivok9::Value execute(const AssignMember& statement, Position at);

  tivok9::Args arguments(const std::vector<Argument>& args);
  tivok9::Value apply(BinaryOp op, const tivok9::Value& left, const tivok9::Value& right, Position at);
  tivok9::Value call_member(const tivok9::Value& target, tivok9::Tag name, const tivok9::Args& args, Position at);
  const tivok9::Value& lookup(const std::string& name, Position at) const;

  tivok9::Interp& interp_;
  std::unordered_map<std::string, tivok9::Value> variables_;
  std::vector<std::string> script_args_;
};

}  // namespace shell
