// The module's view of the host: the interned names, the four constant
// values, and small helpers for the three kinds of call a method body makes.
// Method bodies reach one another and the engine only through these calls.
#pragma once

#include <string_view>

#include "host/names.h"
#include "tivok9/call_site.h"
#include "tivok9/runtime.h"

namespace date_module {

using tivok9::Arg;
using tivok9::Args;
using tivok9::Frame;
using tivok9::Interp;
using tivok9::Kind;
using tivok9::Tag;
using tivok9::Value;

// One slot a name, filled by tivok9_module_init in the order of names.h.
struct Names {
#define TIVOK9_DATE_SLOT(slot, text) Tag slot = nullptr;
  TIVOK9_DATE_NAMES(TIVOK9_DATE_SLOT)
#undef TIVOK9_DATE_SLOT
};
extern Names names;

// The constant values void, true, false and null, made at init.
struct Constants {
  Value void_, true_, false_, null_;
};
extern Constants constants;

// Interns every name and makes the constants; init_status tells whether
// all of it succeeded, so that the run function can refuse to register.
void init_host();
const tivok9::Status& init_status();

// Each place in a body that calls through one of these is a call site of its
// own, a static made there, where dispatch remembers what the place reached.
#define TIVOK9_DATE_CALL_SITE                 \
  ([]() -> ::tivok9::CallSite& {              \
    static constinit ::tivok9::CallSite site; \
    return site;                              \
  }())

inline Value member_at(tivok9::CallSite& site, Interp& in, const Value& target, Tag name,
                       const Args& args = {}) {
  return tivok9::call_member(in, site, target, name, args);
}
inline Value inherited_at(tivok9::CallSite& site, Interp& in, const Frame& f, Tag name,
                          const Args& args = {}) {
  return tivok9::call_inherited(in, site, f, name, args);
}
inline Value free_call_at(tivok9::CallSite& site, Interp& in, Tag name, const Args& args = {}) {
  return tivok9::call_free(in, site, name, args);
}
// member(in, target, name, args), inherited(in, f, name, args) and free_call(in, name,
// args): macros, so that each use in the code is a call site of its own.
#define member(...) ::date_module::member_at(TIVOK9_DATE_CALL_SITE, __VA_ARGS__)
#define inherited(...) ::date_module::inherited_at(TIVOK9_DATE_CALL_SITE, __VA_ARGS__)
#define free_call(...) ::date_module::free_call_at(TIVOK9_DATE_CALL_SITE, __VA_ARGS__)

// field_constant(in, ucal_name): the field constant that the ucal_* free
// method of that name answers, as the host answers it while no type of that
// name takes the call. A macro, so that each use is a call site of its own,
// which remembers the constant until the registry changes.
#define field_constant(in, ucal_name) \
  ::tivok9::call_free_constant((in), TIVOK9_DATE_CALL_SITE, (ucal_name))

// Resolves the fields written since the date's moment was last computed
// into its moment, in its current zone. The engine reads them only when
// something asks, and a zone switched in between would read them there.
void resolve_moment(Interp& in, const Frame& f);

// integer(value) as the host's free method makes it, which gives an integer
// back unchanged: that case needs no call.
inline Value as_integer(Interp& in, const Value& value) {
  return value.is(Kind::Integer) ? value : free_call(in, names.integer, {value});
}

// string(value) as the host's free method makes it, which gives a string back
// unchanged: that case needs no call.
inline Value as_text(Interp& in, const Value& value) {
  return value.is(Kind::String) ? value : free_call(in, names.string, {value});
}

// decimal(value) as the host's free method makes it, which gives a decimal
// back unchanged: that case needs no call.
inline Value as_decimal(Interp& in, const Value& value) {
  return value.is(Kind::Decimal) ? value : free_call(in, names.decimal, {value});
}

// Whether the host's comparison finds a equal to b. It compares two integers
// or two booleans by value and two strings code unit by code unit, each
// lowered as fold_case lowers it, so those need no call.
bool same_value(Interp& in, const Value& a, const Value& b);

inline Value str(std::u16string_view s) { return Value::string(std::u16string(s)); }

// A string value that stays the same on every call, made once where it is
// written: strings are immutable, so each use shares it.
#define TIVOK9_DATE_TEXT(literal)                                    \
  ([]() -> const ::tivok9::Value& {                                  \
    static const ::tivok9::Value made = ::date_module::str(literal); \
    return made;                                                     \
  }())

inline Value integer(int64_t i) { return Value::integer(i); }

// The sign of the host's comparison of a with b (-1, 0, 1); two integers
// compare by value there, so those need no call.
inline int64_t compared(Interp& in, const Value& a, const Value& b) {
  if (a.is(Kind::Integer) && b.is(Kind::Integer))
    return (a.as_int() > b.as_int()) - (a.as_int() < b.as_int());
  return tivok9::compare(in, a, b);
}

// locale_default() as the host answers it: the runtime's default locale.
Value default_locale(Interp& in);

// threadvar_get(name, fallback, any) as the host answers it: this thread's
// value of the variable, or the fallback while it is unset.
Value thread_variable(Interp& in, Tag name, const Value& fallback);

// An omitted -locale becomes locale_default(); anything but a locale then
// raises the type-constraint failure.
Value locale_or_default(Interp& in, const Value& given);

}  // namespace date_module
