// The host runtime: registration, dispatch, thread variables, loading.
// Registration happens while modules load, on one thread; afterwards the
// registry is only read and may be used from any number of threads, each with
// its own Interp.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tivok9/args.h"
#include "tivok9/failure.h"
#include "tivok9/records.h"
#include "tivok9/value.h"

namespace tivok9 {

struct ParamInfo {
  Tag name;
  Tag type;  // the constraint; the tag "any" accepts everything
  ParamKind kind;
};

struct MethodInfo {
  const TypeInfo* owner = nullptr;  // null for a free method
  Tag name = nullptr;
  std::vector<ParamInfo> params;
  Tag rest = nullptr;     // name of the rest list, or null
  Tag returns = nullptr;  // declared return type, or null
  Visibility visibility = kPublic;
  MethodFn entry = nullptr;
  std::u16string doc;
  const MethodRecord* record = nullptr;  // the record it was registered from
  int member_slot = -1;                  // a data-member accessor: the member's index in the object
};

struct TypeInfo {
  Tag name = nullptr;
  const TypeInfo* parent = nullptr;
  std::vector<Tag> traits;   // its trait and every trait that one imports
  std::vector<Tag> members;  // data members, parents' first
  std::u16string doc;
  std::vector<const MethodInfo*> methods;  // own methods, registration order
};

struct TraitInfo {
  Tag name = nullptr;
  std::vector<Tag> imports;
  std::u16string doc;
};

// A registration or load outcome: code 0 is success.
struct Status {
  int64_t code = 0;
  std::u16string message;
  bool ok() const { return code == 0; }
  static Status failure(int64_t c, std::u16string m) { return {c, std::move(m)}; }
  static Status from(const Failure& f) { return {f.code(), f.message()}; }
};

// A call as dispatch saw it: where the search began, the name and the shape
// of the arguments.
struct Callee {
  struct Argument {
    Tag keyword = nullptr;  // null for a positional argument
    Tag type = nullptr;     // the type of its value
  };
  const TypeInfo* type = nullptr;  // whose chain was searched; null for a free call
  Tag name = nullptr;
  std::vector<Argument> args;  // in call order

  static Callee of(const TypeInfo* type, Tag name, const Args& args);
  // True when this is the call name(args) on a value of `type` (a free call when null).
  bool is(const TypeInfo* type, Tag name, const Args& args) const;
  // "date->format", or the name alone for a free call.
  std::u16string label() const;
};

// What dispatch raises (code::kNoMethod) when no method of the name along
// the chain accepts the arguments, or when the one that does may not be
// called from the running method. The message says it in words; this says it
// to code that helps the user further.
class RefusedCall : public Failure {
 public:
  RefusedCall(std::u16string message, Callee callee, const MethodInfo* hidden);
  ~RefusedCall() override;
  const Callee& callee() const { return callee_; }
  // The private or protected method that accepted the arguments; null when
  // none accepted them.
  const MethodInfo* hidden() const { return hidden_; }

 private:
  Callee callee_;
  const MethodInfo* hidden_;
};

// Per-thread execution context: the frames of running methods (which decide
// what private and protected methods are visible) and the call depth limit.
class Interp {
 public:
  Interp();
  ~Interp();
  Interp(const Interp&) = delete;
  Interp& operator=(const Interp&) = delete;

  Value call_member(const Value& target, Tag name, const Args& args);
  // Starts the search at the parent of the running method's owner, on its self.
  Value call_inherited(const Frame& from, Tag name, const Args& args);
  Value call_free(Tag name, const Args& args);

  // The running method's frame, or null at the top level of a script.
  const Frame* current_frame() const;

  struct Impl;  // complete only inside the runtime (interp.h)

 private:
  friend Impl& impl_of(Interp& state);  // the runtime's own way in
  Impl* impl_;
};

// Registration calls made by modules (and by the runtime for its own types).
Status prim_gettag(const char16_t* name, Tag* out);
// A new value of the type a tag names (void, null, true, false, integer,
// string, an object of a registered type, ...); state may be null.
Status prim_ascopy_name(Interp* state, Tag type, Value* out);
Status prim_try_load_symbol(Interp* state, Tag name);
Status prim_register_compiled_trait2(Interp* state, const TraitRecord* record, const char16_t* doc);
Status prim_register_compiled_type2(Interp* state, const TypeRecord* record, const char16_t* doc);
Status prim_register_compiled_method2(Interp* state, const MethodRecord* record, const char16_t* doc);

// dlopen a module, call tivok9_module_init, then run tivok9_get_run_func()'s
// function. A failure of either names the module's path.
Status load_module(Interp& state, const std::string& path);

// The version this runtime was built as ("0.9.0").
const char* runtime_version();

// Registry queries (for --doc, tests and error messages).
const TypeInfo* find_type(Tag name);
const TraitInfo* find_trait(Tag name);
const std::vector<const MethodInfo*>& free_methods(Tag name);  // empty when none
std::vector<Tag> free_method_names();                          // each once, in registration order
std::vector<const TypeInfo*> all_types();
// The methods a member call on a value of the type searches, in the order it
// tries them: the type's own in registration order, each parent's, then
// any's (any's alone for null). Those of one name, or all of them.
std::vector<const MethodInfo*> chain_methods(const TypeInfo* type, Tag name);
std::vector<const MethodInfo*> chain_methods(const TypeInfo* type);
// The parameter (its index in params) that the call's positional argument
// at `position` binds: the required parameters in declaration order, then
// the optional ones; none past them, where extras go to the rest list.
std::optional<size_t> positional_parameter(const MethodInfo& method, size_t position);
// True when a value of type `type` satisfies the constraint `constraint`
// (the type itself, a parent, a trait, or "any").
bool type_satisfies(const TypeInfo* type, Tag constraint);
bool value_satisfies(const Value& v, Tag constraint);
// The registered type of a value: its object's type, else the built-in type
// of its kind.
const TypeInfo* type_of(const Value& v);

// Thread variables: one set per OS thread. Setting void unsets.
Value threadvar_get(Tag name);  // void when unset
void threadvar_set(Tag name, Value v);
// The same for a name that comes from data: it is not interned, and its tag
// stays only while the variable is set.
Value threadvar_get_named(std::u16string_view name);
void threadvar_set_named(std::u16string_view name, Value v);

// Host settings the shell configures before running scripts.
void set_default_locale(const std::string& id);  // validated; raises on an unknown locale
Value locale_default();
// The value the engine's ucal_* free method of that name answers (ucal_month,
// ucal_firstDayOfWeek, ...), void for a name that is none of them.
Value calendar_constant(Tag ucal_name);
void set_default_zone(const std::u16string& id);  // validated; raises on an unknown zone
// The current moment in ms since 1970; pinned for tests when set.
double now_millis();
void pin_now(std::optional<double> millis);

// Three-way comparison through the left value's oncompare (-1, 0, 1);
// equals is that comparison being 0, and false for values that cannot be
// compared.
int64_t compare(Interp& state, const Value& a, const Value& b);
bool equals(Interp& state, const Value& a, const Value& b);

// What the integer and decimal methods + - * / % give for two numbers (op
// is the operator's character), failing as they do: int64 overflow, division
// by zero. An integer with a decimal gives a decimal.
Value number_arithmetic(char16_t op, const Value& a, const Value& b);

// The string form the shell prints (objects through their asString).
std::u16string display_string(Interp& state, const Value& v);
// The arguments' types as named in messages, joined by ", " without the
// parentheses: "integer, date, -locale=string" ("" for no arguments).
std::u16string describe_arg_types(const Args& args);

}  // namespace tivok9
