// Interface: the `ucal` type, its methods and the ucal_* constants, registered
// through the runtime's own record path like any module's; the constants
// also answered by name, for the module to read without a call.
#include <unicode/ucal.h>

#include <string_view>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/field_names.h"
#include "engine/methods.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

namespace {

using namespace methods;

// Static tables describe the `ucal` type, its methods and its constants, and register_engine hands
// them to the runtime in that order, throwing at the first refusal. Method entries pair a record
// with its documentation, and their bodies are wrapped so that the dates they touch settle
// afterwards. The constants come from one macro list expanded twice: into callable records for
// scripts, and into name and value pairs from which calendar_constant answers directly. Keeping to
// that one list is what makes both ways of reading a constant agree.
struct EngineMethod {
  MethodRecord record;
  const char16_t* doc;
};

// A parameter entry gives a name, a type and whether it is required. The records keep pointers to
// these arrays, not copies, so the arrays must have static storage, as they do at namespace scope.
constexpr ParamEntry kLocaleOptional[] = {{u"locale", u"locale", kOptional}};
constexpr ParamEntry kField[] = {{u"field", u"integer", kRequired}};
// The value is declared `any`, so its conversion falls to the body of set, which passes it through
// field_value_arg.
constexpr ParamEntry kFieldValue[] = {{u"field", u"integer", kRequired}, {u"value", u"any", kRequired}};
constexpr ParamEntry kFieldAmount[] = {{u"field", u"integer", kRequired}, {u"amount", u"integer", kRequired}};
constexpr ParamEntry kMillisDecimal[] = {{u"ms", u"decimal", kRequired}};
constexpr ParamEntry kMillisInteger[] = {{u"ms", u"integer", kRequired}};
constexpr ParamEntry kTargetField[] = {{u"target", u"decimal", kRequired}, {u"field", u"integer", kRequired}};
constexpr ParamEntry kPatternLocale[] = {{u"pattern", u"string", kRequired},
                                         {u"locale", u"locale", kRequired}};
constexpr ParamEntry kTextPatternLocale[] = {
    {u"text", u"string", kRequired}, {u"pattern", u"string", kRequired}, {u"locale", u"locale", kRequired}};
constexpr ParamEntry kZoneId[] = {{u"id", u"string", kRequired}};
constexpr ParamEntry kAttribute[] = {{u"attr", u"integer", kRequired}};
constexpr ParamEntry kAttributeValue[] = {{u"attr", u"integer", kRequired},
                                          {u"value", u"integer", kRequired}};
constexpr ParamEntry kOther[] = {{u"other", u"ucal", kRequired}};

// The body is a template argument, so operation<body> is a plain function of its own for each
// method and fits the record's entry without carrying any state. The count must equal the length
// of the params array, since a bare pointer does not tell it; with neither given, the method takes
// no parameters. A null `returns` marks a method that declares no result.
template <MethodFn body>
constexpr MethodRecord method(const char16_t* name, const char16_t* returns, uintptr_t param_count = 0,
                              const ParamEntry* params = nullptr) {
  return {u"ucal", name, nullptr, returns, operation<body>, method_flags(param_count, kPublic), params, 0};
}

// `time=` appears twice, told apart by the parameter's type. The integer form has its own body so
// that a moment a double cannot hold exactly is refused instead of rounded.
const EngineMethod kMethods[] = {
    {method<on_create>(u"onCreate", nullptr, 1, kLocaleOptional),
     u"Starts a Gregorian calendar at the current moment in the default zone, in the locale given "
     u"(the default locale when omitted)."},
    {method<get>(u"get", u"integer", 1, kField), u"Returns the value of a calendar field."},
    {method<set>(u"set", nullptr, 2, kFieldValue),
     u"Sets a calendar field; values beyond the field's range carry into the larger fields. "
     u"Setting the month or the year keeps the day within the new month."},
    {method<add>(u"add", nullptr, 2, kFieldAmount),
     u"Adds an amount of a field; an overflow carries into the larger fields."},
    {method<roll>(u"roll", nullptr, 2, kFieldAmount),
     u"Rolls a field by an amount without changing the larger fields."},
    {method<clear>(u"clear", nullptr, 1, kField), u"Resets a field to its default value."},
    {method<min>(u"min", u"integer", 1, kField),
     u"Returns the least value of a field at the current moment."},
    {method<max>(u"max", u"integer", 1, kField),
     u"Returns the greatest value of a field at the current moment."},
    {method<time>(u"time", u"decimal"), u"Returns the moment in milliseconds since 1970-01-01 00:00:00 GMT."},
    {method<set_time>(u"time=", nullptr, 1, kMillisDecimal),
     u"Sets the moment in milliseconds since 1970-01-01 00:00:00 GMT."},
    {method<set_time_integer>(u"time=", nullptr, 1, kMillisInteger),
     u"Sets the moment in milliseconds since 1970-01-01 00:00:00 GMT."},
    {method<difference>(u"difference", u"integer", 2, kTargetField),
     u"Returns the whole units of a field from this moment to the target, moving the calendar toward it."},
    {method<format>(u"format", u"string", 2, kPatternLocale),
     u"Formats the calendar with an LDML date pattern in a locale."},
    {method<parse>(u"parse", u"integer", 3, kTextPatternLocale),
     u"Parses text with an LDML date pattern into the fields; returns the position reached, 0 on failure."},
    {method<time_zone>(u"timeZone", u"string"), u"Returns the time zone identifier."},
    {method<set_time_zone>(u"settimezone", nullptr, 1, kZoneId),
     u"Switches to the time zone of that identifier, keeping the moment."},
    {method<in_daylight_time>(u"inDaylightTime", u"boolean"),
     u"Returns whether daylight saving time is in effect at the moment."},
    {method<get_attribute>(u"getattr", u"integer", 1, kAttribute), u"Returns a calendar attribute."},
    {method<set_attribute>(u"setattr", nullptr, 2, kAttributeValue), u"Sets a calendar attribute."},
    {method<as_copy>(u"asCopy", u"ucal"), u"Returns an independent copy."},
    {method<on_compare>(u"oncompare", u"integer", 1, kOther), u"Compares two moments."},
};

// An entry receives nothing but the interpreter and the frame, so the number is built into the
// function as a template argument. Constants of equal value share one instance, which does no harm
// as the name lives in the record.
template <int32_t Constant>
Value constant(Interp&, Frame&) {
  return Value::integer(Constant);
}

// The null in first place, where method() puts `ucal`, leaves the constant without an owning type.
// The entry is not wrapped in operation, as a constant touches no dates.
constexpr MethodRecord free_constant(const char16_t* name, MethodFn entry) {
  return {nullptr, name, nullptr, u"integer", entry, method_flags(0, kPublic), nullptr, 0};
}

// X(constant, name) for every ucal_ constant: the fields, then the attribute
// scripts name.
#define TIVOK9_ENGINE_CONSTANTS(X) \
  TIVOK9_CALENDAR_FIELDS(X)        \
  X(UCAL_FIRST_DAY_OF_WEEK, firstDayOfWeek)

// Each name is turned into text and joined to the prefix, so the last item of the list yields a
// record named `ucal_firstDayOfWeek` whose entry is constant<UCAL_FIRST_DAY_OF_WEEK>.
const MethodRecord kConstants[] = {
#define TIVOK9_CONSTANT_RECORD(value, name) free_constant(u"ucal_" #name, constant<value>),
    TIVOK9_ENGINE_CONSTANTS(TIVOK9_CONSTANT_RECORD)
#undef TIVOK9_CONSTANT_RECORD
};

// The name is a view, so it must point at text that outlives the table; the entries below use
// literals.
struct NamedConstant {
  std::u16string_view name;
  int32_t value;
};

// A constant added to the list lands here and among the records alike; adding one to a single
// table by hand would let the two drift apart.
constexpr NamedConstant kConstantValues[] = {
#define TIVOK9_CONSTANT_VALUE(value, name) {u"ucal_" #name, value},
    TIVOK9_ENGINE_CONSTANTS(TIVOK9_CONSTANT_VALUE)
#undef TIVOK9_CONSTANT_VALUE
};

constexpr TypeRecord kType = {u"ucal", nullptr, nullptr, member_counts(0), nullptr, 0};

// Turns a refused registration into an exception that keeps the runtime's code and puts the
// context before its message.
void require(const Status& status) {
  if (!status.ok()) throw Failure(status.code, u"registering ucal: " + status.message);
}

}  // namespace

void register_engine() {
  // The type goes first because the method records name it as their owner, and oncompare names it
  // as a parameter type.
  require(prim_register_compiled_type2(nullptr, &kType,
                                       u"The calendar engine: a Gregorian calendar with ICU's fields, "
                                       u"time zones, and LDML formatting and parsing."));
  for (const EngineMethod& m : kMethods) require(prim_register_compiled_method2(nullptr, &m.record, m.doc));
  for (const MethodRecord& c : kConstants) {
    require(prim_register_compiled_method2(nullptr, &c, u"A calendar field constant for the engine."));
  }
}

}  // namespace tivok9::engine

namespace tivok9 {

// Interned once: tags are pinned, and the map is only read after.
Value calendar_constant(Tag ucal_name) {
  // Built on the first call, and C++ lets just one thread do it while others wait. The map is
  // const from then on, so lookups need no lock.
  static const std::unordered_map<Tag, Value> by_tag = [] {
    std::unordered_map<Tag, Value> constants;
    for (const engine::NamedConstant& c : engine::kConstantValues)
      constants.emplace(intern(c.name), Value::integer(c.value));
    return constants;
  }();
  auto found = by_tag.find(ucal_name);
  // An unknown name gives an empty Value rather than 0, because 0 is itself a field number in ICU,
  // that of the era.
  return found == by_tag.end() ? Value() : found->second;
}

}  // namespace tivok9
