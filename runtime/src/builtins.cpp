/*
 * Fills the registry with the root types, the serialization trait, the native methods and the
 * calendar engine, and makes the default value of a built-in type. One table of types drives both
 * registration and the default values, so the two share their names. A type, trait or method that
 * fails to register ends the process, while a Failure from the engine is reported and startup goes
 * on.
 */
#include "builtins.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine.h"
#include "natives.h"
#include "registry.h"

namespace tivok9::builtins {
namespace {

struct BuiltinType {
  Kind kind;
  TypeRecord record;
  const char16_t* doc;
};

// A record with nothing but a name: every other field is null or zero.
constexpr TypeRecord root(const char16_t* name) { return {name, nullptr, nullptr, 0, nullptr, 0}; }

// `any` comes first: it is the root every dispatch search ends at.
const TypeRecord any_record = root(u"any");
// `any` has no row: it is registered apart, and zero_value answers for it before it looks here.
const BuiltinType builtin_types[] = {
    {Kind::Void, root(u"void"), u"The absence of a value; an omitted optional parameter is void."},
    {Kind::Null, root(u"null"), u"The null value."},
    {Kind::Boolean, root(u"boolean"), u"true or false."},
    {Kind::Integer, root(u"integer"), u"A signed 64-bit integer; arithmetic that leaves the range fails."},
    {Kind::Decimal, root(u"decimal"), u"An IEEE double."},
    {Kind::String, root(u"string"), u"Immutable UTF-16 text; comparison ignores letter case."},
    {Kind::Tag, root(u"tag"), u"An interned name, compared without regard to case."},
    {Kind::Keyword, root(u"keyword"), u"A keyword argument -name=value."},
    {Kind::Pair, root(u"pair"), u"Two values, first and second."},
    {Kind::Array, root(u"array"), u"A list of values."},
    {Kind::StaticArray, root(u"staticarray"), u"A fixed list of values, such as a rest list."},
    {Kind::Duration, root(u"duration"), u"The span between two dates."},
    {Kind::Locale, root(u"locale"), u"A locale identifier such as en_US."},
    {Kind::SerializationElement, root(u"serialization_element"), u"One named element of a serialized object."},
};

const char16_t* const no_imports[] = {nullptr};
const TraitRecord serializable_record = {u"trait_serializable", no_imports};
constexpr const char16_t* serializable_doc =
    u"Types with this trait can be saved with serialize(value) and restored with "
    u"deserialize(text): they answer serializationElements and acceptDeserializedElement.";

// Later code takes the built-ins for granted, so a refused one ends the process; the message goes
// out first because abort itself would not tell which failed.
void check(const Status& status) {
  if (status.ok()) return;
  std::fprintf(stderr, "tivok9: built-in registration failed: %s\n", utf8(status.message).c_str());
  std::abort();
}

void register_types() {
  check(prim_register_compiled_type2(nullptr, &any_record, u"The root type: every value is an any."));
  for (const BuiltinType& b : builtin_types) {
    check(prim_register_compiled_type2(nullptr, &b.record, b.doc));
    // The lookup finds the type registered just above, so the two steps cannot be swapped.
    registry::set_builtin(b.kind, find_type(intern(b.record.name)));
  }
  check(prim_register_compiled_trait2(nullptr, &serializable_record, serializable_doc));
}

// Catches Failure alone; any other exception leaves setup. After a caught one, setup still goes on
// to the engine makers.
void register_engine() {
  try {
    engine::register_engine();
  } catch (const Failure& f) {
    std::fprintf(stderr, "tivok9: the calendar engine failed to register: %s\n", f.what());
  }
}

}  // namespace

// Types and the trait go in before the methods, and the engine before its makers.
void setup() {
  register_types();
  natives::register_any_methods();
  natives::register_string_methods();
  natives::register_number_methods();
  natives::register_compound_methods();
  natives::register_conversions();
  natives::register_makers();
  natives::register_control();
  natives::register_serialization();
  register_engine();
  natives::register_engine_makers();
}

// Finds the row by interned name, so `integer` gives 0 and a name in no row gives nullopt. `type`
// must not be null, and `any` gives void.
std::optional<Value> zero_value(const TypeInfo* type) {
  if (type == registry::any_type()) return Value();
  for (const BuiltinType& b : builtin_types) {
    if (type->name != intern(b.record.name)) continue;
    switch (b.kind) {
      case Kind::Void: return Value();
      case Kind::Null: return Value::null();
      case Kind::Boolean: return Value::boolean(false);
      case Kind::Integer: return Value::integer(0);
      case Kind::Decimal: return Value::decimal(0.0);
      case Kind::String: return Value::string(u"");
      case Kind::Tag: return Value::tag(intern(u""));
      case Kind::Keyword: return Value::keyword(intern(u""), Value());
      case Kind::Pair: return Value::pair(Value(), Value());
      case Kind::Array: return Value::array({});
      case Kind::StaticArray: return Value::static_array({});
      case Kind::Duration: return Value::duration({});
      case Kind::Locale: return locale_default();
      case Kind::SerializationElement: return Value::element(u"", Value());
      // No row has this kind, so the case is never reached from the table.
      case Kind::Object: break;
    }
  }
  return std::nullopt;
}

}  // namespace tivok9::builtins

namespace tivok9::natives {

// Stops the process at the first row refused, so later rows are not tried.
void register_rows(std::span<const Row> rows) {
  for (const Row& row : rows) builtins::check(prim_register_compiled_method2(nullptr, &row.record, row.doc));
}

}  // namespace tivok9::natives
