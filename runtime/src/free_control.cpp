// Free methods for failures, iteration and thread variables.
#include "natives.h"

namespace tivok9::natives {
namespace {

// A name given as a string is data, looked up without being interned.
Value variable_named(const Value& name) {
  return name.is(Kind::Tag) ? threadvar_get(name.as_tag()) : threadvar_get_named(name.as_string());
}

Value invalid_parameter_code(Interp&, Frame&) { return Value::integer(code::kInvalidParameter); }

Value raise(Interp& in, Frame& f) {
  const Value& message = f.param(1);
  fail(f.param(0).as_int(), message.is(Kind::String) ? message.as_string() : display_string(in, message));
}

Value loop_abort(Interp&, Frame&) { fail(code::kLoopAbort, u"loop_abort() was called outside an iteration"); }

// threadvar_get(name, default, type): this thread's value of the variable,
// or the default when it is unset; a set value that is not of `type` (a tag
// or a string naming a type; void or omitted for any) is refused.
Value get_variable(Interp&, Frame& f) {
  Value value = variable_named(f.param(0));
  if (value.is_void()) return f.param(1);
  const Value& type = f.param(2);
  if (type.is_void()) return value;
  if (!type.is(Kind::Tag) && !type.is(Kind::String)) fail_type_constraint(u"tag");
  Tag type_name = type.is(Kind::Tag) ? type.as_tag() : find_interned(type.as_string());
  if (!type_name || !value_satisfies(value, type_name))
    fail_type_constraint(type.is(Kind::Tag) ? type.as_tag()->name() : type.as_string());
  return value;
}

Value set_variable(Interp&, Frame& f) {
  const Value& name = f.param(0);
  if (name.is(Kind::Tag))
    threadvar_set(name.as_tag(), f.param(1));
  else
    threadvar_set_named(name.as_string(), f.param(1));
  return Value();
}

constexpr ParamEntry fail_params[] = {{u"code", u"integer", kRequired}, {u"message", u"any", kRequired}};
constexpr ParamEntry get_by_tag[] = {
    {u"name", u"tag", kRequired}, {u"default", u"any", kOptional}, {u"type", u"any", kOptional}};
constexpr ParamEntry get_by_string[] = {
    {u"name", u"string", kRequired}, {u"default", u"any", kOptional}, {u"type", u"any", kOptional}};
constexpr ParamEntry set_by_tag[] = {{u"name", u"tag", kRequired}, {u"value", u"any", kRequired}};
constexpr ParamEntry set_by_string[] = {{u"name", u"string", kRequired}, {u"value", u"any", kRequired}};

const Row rows[] = {
    {method(nullptr, u"error_code_invalidparameter", invalid_parameter_code),
     u"The error code of an invalid parameter: -9956."},
    {method(nullptr, u"fail", raise, fail_params),
     u"Raises a failure with the code and the message; never returns."},
    {method(nullptr, u"loop_abort", loop_abort),
     u"Leaves the innermost iteration: raises the failure code -9901, which the iteration catches "
     u"and ends on. Called outside any iteration, that failure reaches the caller like any other."},
    {method(nullptr, u"threadvar_get", get_variable, get_by_tag),
     u"This thread's value of a thread variable, or the default (void when omitted) when it is unset; "
     u"a set value must be of the type given as the third argument."},
    {method(nullptr, u"threadvar_get", get_variable, get_by_string),
     u"threadvar_get with the name as a string."},
    {method(nullptr, u"threadvar_set", set_variable, set_by_tag),
     u"Sets this thread's value of a thread variable."},
    {method(nullptr, u"threadvar_set", set_variable, set_by_string),
     u"threadvar_set with the name as a string."},
};

}  // namespace

void register_control() { register_rows(rows); }

}  // namespace tivok9::natives
