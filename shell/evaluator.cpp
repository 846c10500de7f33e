/*
 * Runs parsed statements by walking expressions that refer to each other by index in the
 * statement's ProgramTables. Member access, method calls and arithmetic all become runtime member
 * calls through call_member, while comparisons use the runtime's equals and compare. Variables
 * live in values_ by slot from one statement to the next, with their names in slots_; values_ may
 * be the shorter of the two until an assignment extends it. Runtime failures are caught where the
 * script position is known and thrown on as ScriptError with hints added.
 */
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

using tivok9::LocalCallSite;
using tivok9::Value;

// What a getter or a negation is called with, made once rather than at every call.
const tivok9::Args kNoArguments;

// A failure looks at no more variables than this for a suggestion, so that a
// script failing on many misspellings stays linear however many variables it has.
constexpr size_t kVariablesSearched = 256;

tivok9::Tag arithmetic_method(BinaryOp op) {
  // Operators are ordinary methods whose names are their symbols. The tags are interned once, on
  // the first call.
  static const tivok9::Tag add = tivok9::intern(u"+"), subtract = tivok9::intern(u"-"),
                           multiply = tivok9::intern(u"*"), divide = tivok9::intern(u"/"),
                           modulo = tivok9::intern(u"%");
  switch (op) {
    case BinaryOp::Add:
      return add;
    case BinaryOp::Subtract:
      return subtract;
    case BinaryOp::Multiply:
      return multiply;
    case BinaryOp::Divide:
      return divide;
    default:
      return modulo;
  }
}

// Relies on the order of BinaryOp: the comparisons must stand from Equal onwards and the
// arithmetic operators before it. An arithmetic operator placed after Equal would be run by apply
// as a comparison.
bool is_comparison(BinaryOp op) { return op >= BinaryOp::Equal; }

std::u16string comparison_symbol(BinaryOp op) {
  switch (op) {
    case BinaryOp::Equal:
      return u"==";
    case BinaryOp::NotEqual:
      return u"!=";
    case BinaryOp::Less:
      return u"<";
    case BinaryOp::LessEqual:
      return u"<=";
    case BinaryOp::Greater:
      return u">";
    default:
      return u">=";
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
  // Indexes and call sites in the statement have meaning only in its own tables, which is why the
  // tables are handed down through every call.
  const ProgramTables& tables = *statement.tables;
  switch (statement.kind) {
    case StatementKind::Expression:
      return evaluate(tables, statement.value);
    case StatementKind::AssignVariable:
      return assign_variable(tables, statement);
    case StatementKind::AssignMember:
      return assign_member(tables, statement);
  }
  return Value();
}

std::unordered_map<std::string, Value> Evaluator::variables() const {
  std::unordered_map<std::string, Value> named;
  // Slots that have a name but no value yet are left out. The map holds copies, so a later
  // assignment in the script does not show in it, but a copied array still shares its items with
  // the variable.
  for (Index slot = 0; slot < values_.size(); ++slot)
    if (values_[slot]) named.emplace(slots_.name(slot), *values_[slot]);
  return named;
}

Value Evaluator::assign_variable(const ProgramTables& tables, const Statement& statement) {
  Index slot = tables.expr(statement.target).name;
  // The right side is evaluated before the old value is looked up, so in x += y with neither
  // assigned, y is the one reported. If anything here fails, the variable keeps its old value.
  Value value = evaluate(tables, statement.value);
  if (statement.op) {
    value = apply(*statement.op, tables.site(statement.operator_site), lookup(slot, statement.position),
                  value, statement.position);
  }
  // Grows to cover every name known so far, not just this slot, so that a run of new variables
  // does not resize at each one. It comes after apply, which still uses a reference into values_.
  if (slot >= values_.size()) values_.resize(slots_.size());
  values_[slot] = std::move(value);
  return Value();
}

// Getter (for a compound assignment), operator, then the setter, whose
// result is the statement's value.
Value Evaluator::assign_member(const ProgramTables& tables, const Statement& statement) {
  const Expr& member = tables.expr(statement.target);
  // Owns the target when it is not a variable, and has to live until the setter has run.
  Value held;
  const Value& target = operand(tables, member.first, held);
  tivok9::Tag setter = tables.method(statement.setter);
  LocalCallSite& setter_site = tables.site(statement.setter_site);
  Position at = member.position;
  // A plain assignment does not call the getter, so a member that can only be set still works
  // here.
  if (!statement.op) return call_member(setter_site, target, setter, {evaluate(tables, statement.value)}, at);
  // Here the old value is read before the right side is evaluated. With d->day += 2 and a day of
  // 30, the getter gives 30, the operator 32, and the setter is called with 32. If the operator
  // fails, the setter is not called.
  Value current = call_member(tables.site(member.site), target, tables.method(member.name), kNoArguments, at);
  Value value = apply(*statement.op, tables.site(statement.operator_site), current,
                      evaluate(tables, statement.value), at);
  return call_member(setter_site, target, setter, {value}, at);
}

Value Evaluator::evaluate(const ProgramTables& tables, Index index) {
  const Expr& expr = tables.expr(index);
  switch (expr.kind) {
    case ExprKind::Literal:
      return tables.literal(expr);
    case ExprKind::Variable:
      // This copies the value out; callers that only need to read it use operand.
      return lookup(expr.name, expr.position);
    case ExprKind::Member: {
      Value held;
      const Value& target = operand(tables, expr.first, held);
      return call_member(tables.site(expr.site), target, tables.method(expr.name), kNoArguments,
                         expr.position);
    }
    case ExprKind::MemberCall: {
      Value held;
      // The target is settled before the arguments are evaluated, so in f()->g(h()) f runs before
      // h.
      const Value& target = operand(tables, expr.first, held);
      return call_member(tables.site(expr.site), target, tables.method(expr.name), arguments(tables, expr),
                         expr.position);
    }
    case ExprKind::FreeCall:
      return free_call(tables, expr);
    case ExprKind::Unary: {
      static const tivok9::Tag negate = tivok9::intern(u"-");
      Value held;
      const Value& value = operand(tables, expr.first, held);
      // Negation works on a value of any kind through truthy: not 0, not '' and not null are all
      // true. Unary minus is a method call instead, under the same name as subtraction and told
      // apart by its empty argument list.
      if (expr.unary_op() == UnaryOp::Not) return Value::boolean(!value.truthy());
      return call_member(tables.site(expr.site), value, negate, kNoArguments, expr.position);
    }
    case ExprKind::Binary: {
      // Each side needs its own holder, or evaluating the right would overwrite a left value still
      // in use. Both sides are evaluated every time, left first.
      Value left_held, right_held;
      const Value& left = operand(tables, expr.first, left_held);
      const Value& right = operand(tables, expr.second, right_held);
      return apply(expr.binary_op(), tables.site(expr.site), left, right, expr.position);
    }
  }
  return Value();
}

// A variable's value where it is, anything else evaluated into `held`: an
// operand read from a variable is not copied. No expression assigns, so the
// value stays where it is while the operand is used.
const Value& Evaluator::operand(const ProgramTables& tables, Index index, Value& held) {
  // The reference points into values_ or to `held`, so the caller's holder must outlive its use.
  // For a variable `held` stays untouched.
  const Expr& expr = tables.expr(index);
  if (expr.kind == ExprKind::Variable) return lookup(expr.name, expr.position);
  held = evaluate(tables, index);
  return held;
}

Value Evaluator::free_call(const ProgramTables& tables, const Expr& call) {
  tivok9::Tag name = tables.method(call.name);
  // Comes before the arguments are evaluated, because help(date) names something that need not be
  // a variable, and evaluating it would fail as unknown.
  if (name == help_tag() && help_is_builtin()) return help(tables, call);
  // Stays outside the try, so that a failing call among the arguments is reported at its own
  // position and not at this one.
  tivok9::Args args = arguments(tables, call);
  try {
    // A shell call wins over a runtime method of the same name and makes no use of the call site.
    if (is_shell_call(name)) return shell_call(name, args, script_args_);
    return tivok9::call_free(interp_, tables.site(call.site), name, args);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), with_free_call_hint(failure, name, args), call.position, false,
                      call_note(failure, nullptr, name, args)};
  }
}

// help(date) names a type or method without quotes; help(d) asks about the
// type of d's value. A registered name wins over a variable of that name.
Value Evaluator::help(const ProgramTables& tables, const Expr& call) {
  std::span<const Argument> args = tables.arguments(call);
  if (args.size() > 1 || (args.size() == 1 && args[0].keyword != kNone)) {
    throw ScriptError{tivok9::code::kRuntime,
                      u"help takes one name: help(date), help('date->add') or help(d)", call.position};
  }
  // Stays without a value for help() with no argument, which is different from an empty name.
  std::optional<std::string> subject;
  if (!args.empty()) {
    const Expr& named = tables.expr(args[0].value);
    const std::string* variable = named.kind == ExprKind::Variable ? &slots_.name(named.name) : nullptr;
    // An unassigned name is passed on as text, so a misspelt help(dat) reaches help_text instead
    // of failing in lookup. An assigned d that is not callable is evaluated, and help_subject
    // turns its value into the subject.
    bool names_itself =
        variable && (!assigned(named.name) || is_callable_name(tivok9::intern(tivok9::utf16(*variable))));
    subject = names_itself ? *variable : help_subject(evaluate(tables, args[0].value));
  }
  try {
    std::u16string text = help_text(subject);
    if (page(tivok9::utf8(text) + "\n")) return Value();  // shown at the terminal already
    return Value::string(text);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), failure.message(), call.position};
  }
}

// Arithmetic is a member call on the left operand; comparisons go through
// the runtime's three-way comparison.
Value Evaluator::apply(BinaryOp op, LocalCallSite& site, const Value& left, const Value& right, Position at) {
  // The left operand's type picks the method: 7 - 2 calls "-" on 7 with the one argument 2. Only
  // this path uses the call site.
  if (!is_comparison(op)) return call_member(site, left, arithmetic_method(op), {right}, at);
  try {
    // Equality asks equals, while the four orderings test the sign of compare: for 2 and 5 it is
    // negative, so < and <= hold.
    switch (op) {
      case BinaryOp::Equal:
        return Value::boolean(tivok9::equals(interp_, left, right));
      case BinaryOp::NotEqual:
        return Value::boolean(!tivok9::equals(interp_, left, right));
      case BinaryOp::Less:
        return Value::boolean(tivok9::compare(interp_, left, right) < 0);
      case BinaryOp::LessEqual:
        return Value::boolean(tivok9::compare(interp_, left, right) <= 0);
      case BinaryOp::Greater:
        return Value::boolean(tivok9::compare(interp_, left, right) > 0);
      default:
        return Value::boolean(tivok9::compare(interp_, left, right) >= 0);
    }
  } catch (const tivok9::Failure& failure) {
    std::u16string note;
    // The note puts the two type names around the operator, such as "date < string". An
    // incomparable failure is thrown on without it.
    if (failure.code() != tivok9::code::kIncomparable) {
      note = type_name(left) + u" " + comparison_symbol(op) + u" " + type_name(right);
    }
    throw ScriptError{failure.code(), with_comparison_hint(failure, left, right), at, false, note};
  }
}

// Getters, setters, method calls, unary minus and arithmetic all end here, so their failures get
// the same hint and note. `at` is the position of the expression or statement that asked.
Value Evaluator::call_member(LocalCallSite& site, const Value& target, tivok9::Tag name,
                             const tivok9::Args& args, Position at) {
  try {
    return tivok9::call_member(interp_, site, target, name, args);
  } catch (const tivok9::Failure& failure) {
    throw ScriptError{failure.code(), with_method_hint(failure, target, name, args), at, false,
                      call_note(failure, tivok9::type_of(target), name, args)};
  }
}

// A keyword given alone (-long) stands for -long=true.
tivok9::Args Evaluator::arguments(const ProgramTables& tables, const Expr& call) {
  std::span<const Argument> args = tables.arguments(call);
  tivok9::Args values;
  values.reserve(args.size());
  for (const Argument& arg : args) {
    // Arguments are evaluated from left to right, and positional and keyword ones stay in one list
    // in the order written: (1, -long, -n=2) gives 1, long=true, n=2.
    Value value = arg.value != kNone ? evaluate(tables, arg.value) : Value::boolean(true);
    if (arg.keyword != kNone) {
      values.emplace_back(tables.method(arg.keyword), std::move(value));
    } else {
      values.emplace_back(std::move(value));
    }
  }
  return values;
}

const Value* Evaluator::assigned(Index slot) const {
  // Null both for a slot past the end of values_, named since it last grew, and for one never
  // assigned. A variable assigned a void value does count as assigned. The pointer holds only
  // until values_ is resized.
  return slot < values_.size() && values_[slot] ? &*values_[slot] : nullptr;
}

// A variable named before it is assigned fails where it is read.
const Value& Evaluator::lookup(Index slot, Position at) const {
  if (const Value* value = assigned(slot)) return *value;
  // Every path through fail_unknown throws, so no value is needed after it.
  fail_unknown(slots_.name(slot), at);
}

void Evaluator::fail_unknown(const std::string& name, Position at) const {
  std::string message = "Unknown variable '" + name + "'";
  // A name that can be called gets its own advice at once, with no search for a near spelling.
  if (is_callable_name(tivok9::intern(tivok9::utf16(name)))) {
    message += "; " + name + " is called as " + name + "(...)";
    throw ScriptError{tivok9::code::kRuntime, tivok9::utf16(message), at};
  }
  // Variables first, so a tie goes to one; then what may have been meant as a call.
  std::vector<std::string> known;
  size_t visited = 0;
  for (Index slot = 0; slot < values_.size() && visited < kVariablesSearched; ++slot) {
    if (!values_[slot]) continue;
    // Only assigned variables count towards the limit, so it is the first 256 of them in slot
    // order that are considered.
    ++visited;
    if (within_reach(name, slots_.name(slot))) known.push_back(slots_.name(slot));
  }
  // Sorting makes the choice independent of the order of assignment. Only the variables are
  // sorted, before the callable names are appended, so that variable_count still marks where they
  // end.
  std::ranges::sort(known);
  size_t variable_count = known.size();
  std::ranges::copy(callable_names(), std::back_inserter(known));
  if (auto nearest = nearest_name(name, known)) {
    // Looks only at the leading variable_count entries. A name found there is suggested bare, any
    // other as a call with "(...)"; a name that is both counts as a variable.
    bool is_variable =
        std::find(known.begin(), known.begin() + variable_count, *nearest) != known.begin() + variable_count;
    message += "; did you mean '" + *nearest + (is_variable ? "" : "(...)") + "'?";
  }
  throw ScriptError{tivok9::code::kRuntime, tivok9::utf16(message), at};
}

}  // namespace shell
