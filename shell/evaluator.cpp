#include "evaluator.h"

#include <algorithm>

#include "help.h"
#include "method_hint.h"
#include "pager.h"
#include "script_error.h"
#include "shell_calls.h"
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

std::u16string comparison_symbol(BinaryOp op) {
  switch (op) {
    case BinaryOp::Equal: return u"==";
    case BinaryOp::NotEqual: return u"!=";
    case BinaryOp::Less: return u"<";
    case BinaryOp::LessEqual: return u"<=";
    case BinaryOp::Greater: return u">";
    default: return u">=";
  }
}

std::u16string type_name(const Value& value) { return tivok9::type_of(value)->name->name(); }

// "date->get(string)", the call a report names (type null for a free call),
// unless the dispatcher's own refusal of it names it already.
std::u16string call_note(const tivok9::Failure& failure, const tivok9::TypeInfo* type, tivok9::Tag name,
                         const tivok9::Args& args) {
  if (names_the_call(failure, type, name, args)) return {};
  return tivok9::Callee{type, name, {}}.label() + u"(" + tivok9::describe_arg_types(args) + u")";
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
  if (call.name == help_tag() && help_is_builtin()) return help(call, at);
  tivok9::Args args = arguments(call.args);
  try {
    if (is_shell_call(call.name)) return shell_call(call.name, args, script_args_);
    return interp_.call_free(call.name, args);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), with_free_call_hint(failure, call.name, args), at, false,
                      call_note(failure, nullptr, call.name, args)};
  }
}

// help(date) names a type or method without quotes; help(d) asks about the
// type of d's value. A registered name wins over a variable of that name.
Value Evaluator::help(const FreeCall& call, Position at) {
  if (call.args.size() > 1 || (call.args.size() == 1 && call.args[0].keyword)) {
    throw ScriptError{tivok9::code::kRuntime, u"help takes one name: help(date), help('date->add') or help(d)", at};
  }
  std::optional<std::string> subject;
  if (!call.args.empty()) {
    const Expr& named = *call.args[0].value;
    const Variable* variable = std::get_if<Variable>(&named.node);
    bool names_itself = variable && (!variables_.contains(variable->name) ||
                                     is_callable_name(tivok9::intern(tivok9::utf16(variable->name))));
    subject = names_itself ? variable->name : help_subject(evaluate(named));
  }
  try {
    std::u16string text = help_text(subject);
    if (page(tivok9::utf8(text) + "\n")) return Value();  // shown at the terminal already
    return Value::string(text);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), failure.message(), at};
  }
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
  try {
    switch (op) {
      case BinaryOp::Equal: return Value::boolean(tivok9::equals(interp_, left, right));
      case BinaryOp::NotEqual: return Value::boolean(!tivok9::equals(interp_, left, right));
      case BinaryOp::Less: return Value::boolean(tivok9::compare(interp_, left, right) < 0);
      case BinaryOp::LessEqual: return Value::boolean(tivok9::compare(interp_, left, right) <= 0);
      case BinaryOp::Greater: return Value::boolean(tivok9::compare(interp_, left, right) > 0);
      default: return Value::boolean(tivok9::compare(interp_, left, right) >= 0);
    }
  } catch (const tivok9::Failure& failure) {
    std::u16string note;
    if (failure.code() != tivok9::code::kIncomparable) {
      note = type_name(left) + u" " + comparison_symbol(op) + u" " + type_name(right);
    }
    throw ScriptError{failure.code(), with_comparison_hint(failure, left, right), at, false, note};
  }
}

Value Evaluator::call_member(const Value& target, tivok9::Tag name, const tivok9::Args& args, Position at) {
  try {
    return interp_.call_member(target, name, args);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), with_method_hint(failure, target, name, args), at, false,
                      call_note(failure, tivok9::type_of(target), name, args)};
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
  std::string message = "Unknown variable '" + name + "'";
  if (is_callable_name(tivok9::intern(tivok9::utf16(name)))) {
    message += "; " + name + " is called as " + name + "(...)";
    throw ScriptError{tivok9::code::kRuntime, tivok9::utf16(message), at};
  }
  // Variables first, so a tie goes to one; then what may have been meant as a call.
  std::vector<std::string> known;
  for (const auto& entry : variables_) known.push_back(entry.first);
  std::ranges::sort(known);
  size_t variable_count = known.size();
  std::ranges::copy(callable_names(), std::back_inserter(known));
  if (auto nearest = nearest_name(name, known)) {
    bool is_variable = std::find(known.begin(), known.begin() + variable_count, *nearest) != known.begin() + variable_count;
    message += "; did you mean '" + *nearest + (is_variable ? "" : "(...)") + "'?";
  }
  throw ScriptError{tivok9::code::kRuntime, tivok9::utf16(message), at};
}

}  // namespace shell
