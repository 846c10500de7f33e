#include "evaluator.h"

#include <algorithm>

#include "method_hint.h"
#include "script_error.h"
#include "suggest.h"

namespace shell {
namespace {

using tivok9::Value;

tivok9::Tag arithmetic_method(BinaryOp op) {
  static const tivok9::Tag add = tivok9::intern(u"+"), subtract = tivok9::intern(u"-"),
                           multiply = tivok9::intern(u"*"), divide = tivok9::intern(u"/"),
                           modulo = tivok9::intern(u"%");
  switch (op) {
    case BinaryOp::Add: return add;
    case BinaryOp::Subtract: return subtract;
    case BinaryOp::Multiply: return multiply;
    case BinaryOp::Divide: return divide;
    default: return modulo;
  }
}

bool is_comparison(BinaryOp op) { return op >= BinaryOp::Equal; }

// Runs one call of the runtime; its failure becomes a ScriptError shown at `at`.
// Failures of inner calls arrive as ScriptError already and pass unchanged.
template <typename Call>
Value at_position(Position at, Call&& call) {
  try {
    return call();
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), failure.message(), at};
  }
}

}  // namespace

Value Evaluator::execute(const Statement& statement) {
  return std::visit([&](const auto& node) { return execute(node, statement.position); }, statement.node);
}

Value Evaluator::execute(const ExprStatement& statement, Position) { return evaluate(*statement.expr); }

Value Evaluator::execute(const AssignVariable& statement, Position at) {
  Value value = evaluate(*statement.value);
  if (statement.op) value = apply(*statement.op, lookup(statement.name, at), value, at);
  variables_[statement.name] = std::move(value);
  return Value();
}

// Getter (for a compound assignment), operator, then the setter, whose
// result is the statement's value.
Value Evaluator::execute(const AssignMember& statement, Position) {
  Value target = evaluate(*statement.target);
  Position at = statement.name_position;
  if (!statement.op) return call_member(target, statement.setter, {evaluate(*statement.value)}, at);
  Value current = call_member(target, statement.getter, {}, at);
  Value value = apply(*statement.op, current, evaluate(*statement.value), at);
  return call_member(target, statement.setter, {value}, at);
}

Value Evaluator::evaluate(const Expr& expr) {
  return std::visit([&](const auto& node) { return evaluate(node, expr.position); }, expr.node);
}

Value Evaluator::evaluate(const Literal& literal, Position) { return literal.value; }

Value Evaluator::evaluate(const Variable& variable, Position at) { return lookup(variable.name, at); }

Value Evaluator::evaluate(const MemberCall& call, Position at) {
  Value target = evaluate(*call.target);
  return call_member(target, call.name, arguments(call.args), at);
}

Value Evaluator::evaluate(const FreeCall& call, Position at) {
  tivok9::Args args = arguments(call.args);
  return at_position(at, [&] { return interp_.call_free(call.name, args); });
}

Value Evaluator::evaluate(const Unary& unary, Position at) {
  static const tivok9::Tag negate = tivok9::intern(u"-");
  Value operand = evaluate(*unary.operand);
  if (unary.op == UnaryOp::Not) return Value::boolean(!operand.truthy());
  return call_member(operand, negate, {}, at);
}

Value Evaluator::evaluate(const Binary& binary, Position at) {
  Value left = evaluate(*binary.left);
  Value right = evaluate(*binary.right);
  return apply(binary.op, left, right, at);
}

// Arithmetic is a member call on the left operand; comparisons go through
// the runtime's three-way comparison.
Value Evaluator::apply(BinaryOp op, const Value& left, const Value& right, Position at) {
  if (!is_comparison(op)) return call_member(left, arithmetic_method(op), {right}, at);
  return at_position(at, [&] {
    switch (op) {
      case BinaryOp::Equal: return Value::boolean(tivok9::equals(interp_, left, right));
      case BinaryOp::NotEqual: return Value::boolean(!tivok9::equals(interp_, left, right));
      case BinaryOp::Less: return Value::boolean(tivok9::compare(interp_, left, right) < 0);
      case BinaryOp::LessEqual: return Value::boolean(tivok9::compare(interp_, left, right) <= 0);
      case BinaryOp::Greater: return Value::boolean(tivok9::compare(interp_, left, right) > 0);
      default: return Value::boolean(tivok9::compare(interp_, left, right) >= 0);
    }
  });
}

Value Evaluator::call_member(const Value& target, tivok9::Tag name, const tivok9::Args& args, Position at) {
  try {
    return interp_.call_member(target, name, args);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), with_method_hint(failure, target, name), at};
  }
}

// A keyword given alone (-long) stands for -long=true.
tivok9::Args Evaluator::arguments(const std::vector<Argument>& args) {
  tivok9::Args values;
  values.reserve(args.size());
  for (const Argument& arg : args) {
    Value value = arg.value ? evaluate(*arg.value) : Value::boolean(true);
    if (arg.keyword) {
      values.emplace_back(arg.keyword, std::move(value));
    } else {
      values.emplace_back(std::move(value));
    }
  }
  return values;
}

const Value& Evaluator::lookup(const std::string& name, Position at) const {
  auto found = variables_.find(name);
  if (found != variables_.end()) return found->second;
  std::vector<std::string> known;
  for (const auto& entry : variables_) known.push_back(entry.first);
  std::ranges::sort(known);
  std::string message = "Unknown variable '" + name + "'";
  if (auto nearest = nearest_name(name, known)) message += "; did you mean '" + *nearest + "'?";
  throw ScriptError{tivok9::code::kRuntime, tivok9::utf16(message), at};
}

}  // namespace shell
