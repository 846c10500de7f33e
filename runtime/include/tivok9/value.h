// Values of the runtime: the built-in kinds and objects of registered types.
// A Value is small and cheap to copy; everything but the scalars is shared,
// immutable data, except objects, which scripts share by reference and
// methods change in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tivok9/tag.h"

namespace tivok9 {

struct TypeInfo;
class Value;

enum class Kind : uint8_t {
  Void, Null, Boolean, Integer, Decimal, String, Tag, Keyword, Pair,
  Array, StaticArray, Duration, Locale, SerializationElement, Object,
};

struct NullValue {
  bool operator==(const NullValue&) const = default;
};

struct Keyword;
struct Pair;
struct List;
struct SerializationElement;
class Object;

// The span between two dates. Calendar units (year, month, week, day) are
// counted on the calendar when the duration is made; the smaller units come
// from the elapsed milliseconds. Counts are truncated toward zero and
// negative when the second date is the earlier one.
struct Duration {
  int64_t millis = 0;
  int64_t years = 0, months = 0, weeks = 0, days = 0;
};

// A locale as an ICU locale identifier ("en_US"), validated when made.
struct Locale {
  std::string id;
};

// Per-object state of a native type (the engine's calendar of a `ucal`).
class NativeState {
 public:
  virtual ~NativeState() = default;
  virtual std::unique_ptr<NativeState> clone() const = 0;
};

class Value {
 public:
  Value() = default;  // void
  static Value null() { return Value(Storage(NullValue{})); }
  static Value boolean(bool b) { return Value(Storage(b)); }
  static Value integer(int64_t i) { return Value(Storage(i)); }
  static Value decimal(double d) { return Value(Storage(d)); }
  static Value string(std::u16string s);
  static Value tag(Tag t) { return Value(Storage(t)); }
  static Value keyword(Tag name, Value value);
  static Value pair(Value first, Value second);
  static Value array(std::vector<Value> items);
  static Value static_array(std::vector<Value> items);
  static Value duration(Duration d);
  static Value locale(std::string id);
  static Value element(std::u16string key, Value value);
  static Value object(std::shared_ptr<Object> o);

  Kind kind() const;
  bool is(Kind k) const { return kind() == k; }
  bool is_void() const { return storage_.index() == 0; }

  // Each accessor raises the type-constraint failure (code -1) when the
  // value is of another kind; none of them has undefined behaviour.
  bool as_bool() const;
  int64_t as_int() const;
  double as_dec() const;
  const std::u16string& as_string() const;
  Tag as_tag() const;
  const Keyword& as_keyword() const;
  const Pair& as_pair() const;
  const List& as_list() const;  // array or static array
  List& as_mutable_list() const;
  const Duration& as_duration() const;
  const Locale& as_locale() const;
  const SerializationElement& as_element() const;
  Object& as_object() const;
  const std::shared_ptr<Object>& object_ptr() const;

  // The host's truth test: void, "", false, 0, 0.0 and null are false.
  bool truthy() const;

 private:
  using Storage = std::variant<
      std::monostate, NullValue, bool, int64_t, double,
      std::shared_ptr<const std::u16string>, Tag,
      std::shared_ptr<const Keyword>, std::shared_ptr<const Pair>,
      std::shared_ptr<List>, std::shared_ptr<const Duration>,
      std::shared_ptr<const Locale>, std::shared_ptr<const SerializationElement>,
      std::shared_ptr<Object>>;
  explicit Value(Storage s) : storage_(std::move(s)) {}
  Storage storage_;
};

struct Keyword {
  Tag name;
  Value value;
};

struct Pair {
  Value first;
  Value second;
};

struct List {
  bool is_static = false;
  std::vector<Value> items;
};

struct SerializationElement {
  std::u16string key;
  Value value;
};

// An object of a registered type: its data members (those of its parent
// types first, each starting as void) and the native state of its nearest
// native ancestor.
class Object {
 public:
  explicit Object(const TypeInfo* type);
  const TypeInfo* type() const { return type_; }
  std::vector<Value>& members() { return members_; }
  const std::vector<Value>& members() const { return members_; }
  NativeState* native() const { return native_.get(); }
  void set_native(std::unique_ptr<NativeState> n) { native_ = std::move(n); }
  // A new, independent object: same type, copied members and native state.
  std::shared_ptr<Object> copy() const;

 private:
  const TypeInfo* type_;
  std::vector<Value> members_;
  std::unique_ptr<NativeState> native_;
};

// The name of a value's type as scripts see it ("integer", "date", ...).
Tag type_tag_of(const Value& v);

}  // namespace tivok9
