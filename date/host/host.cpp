#include "host/host.h"

namespace date_module {

Names names;
Constants constants;

namespace {

tivok9::Status intern_names_and_make_constants() {
#define TIVOK9_DATE_INTERN(slot, text) \
  if (auto s = tivok9::prim_gettag(text, &names.slot); !s.ok()) return s;
  TIVOK9_DATE_NAMES(TIVOK9_DATE_INTERN)
#undef TIVOK9_DATE_INTERN
  for (auto [value, tag] : {std::pair{&constants.void_, names.void_},
                            {&constants.true_, names.true_},
                            {&constants.false_, names.false_},
                            {&constants.null_, names.null_}})
    if (auto s = tivok9::prim_ascopy_name(nullptr, tag, value); !s.ok()) return s;
  return {};
}

tivok9::Status init_outcome =
    tivok9::Status::failure(tivok9::code::kLoad, u"the date module's names were never interned");

}  // namespace

void init_host() { init_outcome = intern_names_and_make_constants(); }

const tivok9::Status& init_status() { return init_outcome; }

namespace {

// The runtime registers its free methods and the engine's before any module
// loads, and overloads are tried in registration order, so a free call of
// one of those names runs the runtime's own method until a type of that name
// appears, whose creator would take the call instead. Until then the module
// may answer it as that method does.
bool runtime_answers(Tag free_name) { return !tivok9::find_type(free_name); }

}  // namespace

// A field read resolves the fields and the moment both, so that a later
// write meets fields that agree with the moment.
void resolve_moment(Interp& in, const Frame& f) {
  inherited(in, f, names.get, {field_constant(in, names.ucal_millisecond)});
}

bool same_value(Interp& in, const Value& a, const Value& b) {
  if (a.is(Kind::Integer) && b.is(Kind::Integer)) return a.as_int() == b.as_int();
  if (a.is(Kind::Boolean) && b.is(Kind::Boolean)) return a.as_bool() == b.as_bool();
  if (a.is(Kind::String) && b.is(Kind::String))
    return tivok9::fold_case(a.as_string()) == tivok9::fold_case(b.as_string());
  return tivok9::equals(in, a, b);
}

Value default_locale(Interp& in) {
  if (!runtime_answers(names.locale_default)) return free_call(in, names.locale_default);
  return tivok9::locale_default();
}

// With `any` as the type, the runtime's threadvar_get accepts whatever is set.
Value thread_variable(Interp& in, Tag name, const Value& fallback) {
  if (!runtime_answers(names.threadvar_get))
    return free_call(in, names.threadvar_get, {Value::tag(name), fallback, Value::tag(names.any)});
  Value value = tivok9::threadvar_get(name);
  return value.is_void() ? fallback : value;
}

Value locale_or_default(Interp& in, const Value& given) {
  Value locale = given.is_void() ? default_locale(in) : given;
  if (!locale.is(Kind::Locale)) tivok9::fail_type_constraint(u"locale");
  return locale;
}

}  // namespace date_module
