// The syntax tree of a script: statements of expressions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "source.h"
#include "tivok9/tag.h"
#include "tivok9/value.h"

namespace shell {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

// A call argument: positional (keyword null), or -name / -name=value
// (value null for -name alone).
struct Argument {
  tivok9::Tag keyword = nullptr;
  ExprPtr value;
};

struct Literal {
  tivok9::Value value;
};

struct Variable {
  std::string name;
};

// target->name or target->name(args); has_parens tells the two apart.
struct MemberCall {
  ExprPtr target;
  tivok9::Tag name;
  std::vector<Argument> args;
  bool has_parens = false;
};

// name(args): a free method or a type creator.
struct FreeCall {
  tivok9::Tag name;
  std::vector<Argument> args;
};

enum class UnaryOp { Negate, Not };

struct Unary {
  UnaryOp op;
  ExprPtr operand;
};

enum class BinaryOp { Add, Subtract, Multiply, Divide, Modulo, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Binary {
  BinaryOp op;
  ExprPtr left;
  ExprPtr right;
};

struct Expr {
  Position position;  // where a failure of this expression is shown
  int height = 1;     // of the subtree, bounded by the parser
  std::variant<Literal, Variable, MemberCall, FreeCall, Unary, Binary> node;
};

// x = value, or x += value and the like (op set).
struct AssignVariable {
  std::string name;
  std::optional<BinaryOp> op;
  ExprPtr value;
};

// target->name = value calls the setter "name="; with op, the getter first.
struct AssignMember {
  ExprPtr target;
  tivok9::Tag getter;
  tivok9::Tag setter;
  Position name_position;
  std::optional<BinaryOp> op;
  ExprPtr value;
};

struct ExprStatement {
  ExprPtr expr;
};

struct Statement {
  Position position;
  std::variant<ExprStatement, AssignVariable, AssignMember> node;
};

using Program = std::vector<Statement>;

}  // namespace shell
