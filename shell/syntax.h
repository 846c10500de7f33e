// The syntax tree of a script: statements of expressions.
//
// A program keeps every expression, argument, literal and name of its
// statements in flat tables and its nodes refer to each other by index, so a
// parsed statement costs a few words and not a heap block per node: a
// script's memory stays a small multiple of its text.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "source.h"
#include "tivok9/call_site.h"
#include "tivok9/tag.h"
#include "tivok9/value.h"

namespace shell {

// An index into one of a program's tables.
using Index = uint32_t;
inline constexpr Index kNone = UINT32_MAX;

enum class UnaryOp : uint8_t { Negate, Not };

enum class BinaryOp : uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  Modulo,
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual
};

enum class ExprKind : uint8_t {
  Literal,     // name: the literal
  Variable,    // name: the variable's slot
  Member,      // target->name, a getter: first is the target, name the method
  MemberCall,  // target->name(args): first is the target, name the method
  FreeCall,    // name(args): a free method or a type creator
  Unary,       // op applied to first
  Binary,      // first op second
};

// A call's arguments are `detail` entries of the arguments table from `second`.
// Each node that calls a method (a member, a free call, a negation or
// arithmetic) has a call site of its own, one word in the program's table.
struct Expr {
  Position position;  // where a failure of this expression is shown
  ExprKind kind : 8;
  uint32_t detail : 24 = 0;  // the UnaryOp or BinaryOp, or a call's argument count
  Index name = kNone;        // into the literals, variable slots or method names by kind
  Index first = kNone;
  Index second = kNone;
  Index site = kNone;  // into the call sites

  UnaryOp unary_op() const { return static_cast<UnaryOp>(detail); }
  BinaryOp binary_op() const { return static_cast<BinaryOp>(detail); }
};

inline constexpr uint32_t kMaxArguments = (1u << 24) - 1;

// Positional (keyword kNone), or -name / -name=value (value kNone for -name alone).
struct Argument {
  Index keyword = kNone;  // into the method names
  Index value = kNone;
};

enum class StatementKind : uint8_t {
  Expression,      // value: the expression
  AssignVariable,  // target (a Variable) = value, or target op= value
  AssignMember,    // target (a Member) = value calls the setter; with op, the getter first
};

class ProgramTables;
class ProgramBuilder;

struct Statement {
  Position position;
  StatementKind kind;
  std::optional<BinaryOp> op;  // of a compound assignment
  Index target = kNone;
  Index value = kNone;
  Index setter = kNone;  // of a member assignment, into the method names
  Index setter_site = kNone;
  Index operator_site = kNone;  // of a compound assignment
  const ProgramTables* tables = nullptr;
};

// The variables of a run, each given a slot when a statement naming it is
// parsed: every statement that names the variable, whenever it was parsed,
// reads and writes the same slot.
class VariableSlots {
 public:
  Index slot(std::string_view name);
  const std::string& name(Index slot) const { return *names_[slot]; }
  size_t size() const { return names_.size(); }

 private:
  std::unordered_map<std::string, Index> slots_;
  std::vector<const std::string*> names_;  // the keys of slots_, which stay where they are
};

// What the statements of one program index into. Deques grow without copying
// and without a vector's spare half; a call's arguments are read as one span.
class ProgramTables {
 public:
  const Expr& expr(Index i) const { return exprs_[i]; }
  std::span<const Argument> arguments(const Expr& call) const {
    return std::span(arguments_).subspan(call.second, call.detail);
  }
  const tivok9::Value& literal(const Expr& e) const { return literals_[e.name]; }
  tivok9::Tag method(Index name) const { return methods_[name]; }
  tivok9::LocalCallSite& site(Index i) const { return sites_[i]; }

 private:
  friend class ProgramBuilder;
  std::deque<Expr> exprs_;
  std::vector<Argument> arguments_;
  std::deque<tivok9::Value> literals_;
  std::vector<tivok9::Tag> methods_;                 // each name once
  mutable std::deque<tivok9::LocalCallSite> sites_;  // each remembers what its node's last call ran by
};

// The statements of a source in order, and the tables they share; moving a
// program keeps its statements valid.
class Program {
 public:
  Program() : tables_(std::make_unique<ProgramTables>()) {}

  auto begin() const { return statements_.begin(); }
  auto end() const { return statements_.end(); }
  size_t size() const { return statements_.size(); }
  const ProgramTables& tables() const { return *tables_; }

 private:
  friend class ProgramBuilder;
  std::deque<Statement> statements_;
  std::unique_ptr<ProgramTables> tables_;
};

}  // namespace shell
