// Values of the runtime: the built-in kinds and objects of registered types.
// A Value is small and cheap to copy; everything but the scalars is shared,
// immutable data, except objects, which scripts share by reference and
// methods change in place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tivok9/tag.h"

namespace tivok9 {

struct TypeInfo;
class Value;

enum class Kind : uint8_t {
  Void,
  Null,
  Boolean,
  Integer,
  Decimal,
  String,
  Tag,
  Keyword,
  Pair,
  Array,
  StaticArray,
  Duration,
  Locale,
  SerializationElement,
  Object,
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
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&&) noexcept = default;
  // A value nested a million deep (an array of an array of ...) is let go
  // level by level rather than by a million nested destructors.
  ~Value();
  static Value null() { return Value(Storage(Simple::Null)); }
  static Value boolean(bool b) { return Value(Storage(b ? Simple::True : Simple::False)); }
  static Value integer(int64_t i) { return Value(Storage(i)); }
  static Value decimal(double d) { return Value(Storage(d)); }
  static Value string(std::u16string s);
  // A tag value may outlive anything that holds its tag, so the tag is pinned.
  static Value tag(Tag t) { return Value(Storage(t->pinned() ? t : pin(t))); }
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
  bool is_void() const {
    const Simple* simple = std::get_if<Simple>(&storage_);
    return simple && *simple == Simple::Void;
  }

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
  Object* if_object() const;  // null for a value of another kind

  // The host's truth test: void, "", false, 0, 0.0 and null are false.
  bool truthy() const;

  // Whether this is made of other values: a keyword, pair, array, static
  // array, serialization element or object (its data members).
  bool holds_values() const noexcept { return may_hold_parts(); }

  // What tells a value's type without finding it: values with equal keys
  // are of one type, and values of one kind (objects: of one type) have
  // equal keys. An object's key is its type's address; no key is 0.
  // Dispatch compares the receivers and arguments of calls by it.
  using TypeKey = uintptr_t;
  TypeKey type_key() const noexcept;

  // Whether this and `other` are one value: equal scalars, or the same shared one.
  bool is_same(const Value& other) const noexcept;

  // What the runtime reuses of the lists and keywords it made itself: the
  // list or keyword held here, while this is its only holder; else null.
  List* sole_list() const noexcept;
  Keyword* sole_keyword() const noexcept;

 private:
  // Void, null and the booleans share an alternative, and so do durations
  // and locales: with no more than eleven, std::variant copies, moves and
  // destroys a value by an inline switch, not by a call through a table.
  enum class Simple : uint8_t { Void, Null, False, True };
  struct Leaf {
    std::variant<Duration, Locale> held;
  };
  using Storage = std::variant<Simple, int64_t, double, std::shared_ptr<const std::u16string>, Tag,
                               std::shared_ptr<const Keyword>, std::shared_ptr<const Pair>,
                               std::shared_ptr<List>, std::shared_ptr<const Leaf>,
                               std::shared_ptr<const SerializationElement>, std::shared_ptr<Object>>;
  explicit Value(Storage s) : storage_(std::move(s)) {}

  // The kinds made of other values: keyword, pair, list, element, object.
  template <class Held>
  static constexpr bool has_parts =
      std::is_same_v<Held, std::shared_ptr<const Keyword>> ||
      std::is_same_v<Held, std::shared_ptr<const Pair>> || std::is_same_v<Held, std::shared_ptr<List>> ||
      std::is_same_v<Held, std::shared_ptr<const SerializationElement>> ||
      std::is_same_v<Held, std::shared_ptr<Object>>;
  template <size_t... I>
  static constexpr std::array<bool, sizeof...(I)> parts_by_index(std::index_sequence<I...>) {
    return {has_parts<std::variant_alternative_t<I, Storage>>...};
  }
  // Most values are scalars or texts: one look at the index settles them.
  bool may_hold_parts() const noexcept {
    static constexpr auto kHasParts =
        parts_by_index(std::make_index_sequence<std::variant_size_v<Storage>>());
    return kHasParts[storage_.index()];
  }
  // Whether this is the last holder of such a value, whose parts go with it.
  bool holds_parts_alone() const noexcept { return may_hold_parts() && holders_of_parts() == 1; }
  // A compare a kind rather than std::visit's table: this runs on every destruction.
  template <size_t I = 0>
  long holders_of_parts() const noexcept {
    if constexpr (I == std::variant_size_v<Storage>) {
      return 0;
    } else {
      if constexpr (has_parts<std::variant_alternative_t<I, Storage>>)
        if (storage_.index() == I) return std::get_if<I>(&storage_)->use_count();
      return holders_of_parts<I + 1>();
    }
  }
  // The alternatives that hold values of one kind each, by bit.
  template <class Held>
  static constexpr bool one_kind =
      !std::is_same_v<Held, Simple> && !std::is_same_v<Held, std::shared_ptr<List>> &&
      !std::is_same_v<Held, std::shared_ptr<const Leaf>> && !std::is_same_v<Held, std::shared_ptr<Object>>;
  template <size_t... I>
  static constexpr uint32_t one_kind_alternatives(std::index_sequence<I...>) {
    return ((uint32_t{one_kind<std::variant_alternative_t<I, Storage>>} << I) | ...);
  }
  bool has_flat_parts() const noexcept;
  [[noreturn]] static void fail_kind(std::u16string_view type_name);
  void release_parts() noexcept;
  bool nests_alone_to(int depth) const noexcept;
  template <class Visit>
  void for_each_part(Visit&& visit) const;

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
// native ancestor. The members are as many as the type declares; a few of
// them live inside the object, which then takes one allocation less.
class Object {
 public:
  explicit Object(const TypeInfo* type);
  const TypeInfo* type() const { return type_; }
  std::span<Value> members() { return {member_data(), member_count_}; }
  std::span<const Value> members() const { return {member_data(), member_count_}; }
  NativeState* native() const { return native_.get(); }
  void set_native(std::unique_ptr<NativeState> n) { native_ = std::move(n); }
  // A new, independent object: same type, copied members and native state.
  std::shared_ptr<Object> copy() const;

 private:
  static constexpr size_t kInlineMembers = 2;
  Value* member_data() { return more_members_ ? more_members_.get() : inline_members_.data(); }
  const Value* member_data() const { return more_members_ ? more_members_.get() : inline_members_.data(); }

  const TypeInfo* type_;
  size_t member_count_;
  std::array<Value, kInlineMembers> inline_members_;
  std::unique_ptr<Value[]> more_members_;  // all the members, where they do not fit inside
  std::unique_ptr<NativeState> native_;
};

// Inline, as most values hold no parts or share them: the rest is a call.
inline Value::~Value() {
  if (holds_parts_alone()) release_parts();
}

inline Kind Value::kind() const {
  // By storage alternative; the shared ones are told apart by what they hold.
  static constexpr Kind kKindOfIndex[] = {
      Kind::Void,    Kind::Integer, Kind::Decimal, Kind::String,   Kind::Tag,
      Kind::Keyword, Kind::Pair,    Kind::Array,   Kind::Duration, Kind::SerializationElement,
      Kind::Object,
  };
  static_assert(std::size(kKindOfIndex) == std::variant_size_v<Storage>);
  static constexpr Kind kKindOfSimple[] = {Kind::Void, Kind::Null, Kind::Boolean, Kind::Boolean};
  if (const Simple* simple = std::get_if<Simple>(&storage_))
    return kKindOfSimple[static_cast<size_t>(*simple)];
  switch (Kind kind = kKindOfIndex[storage_.index()]) {
    case Kind::Array:
      return std::get_if<std::shared_ptr<List>>(&storage_)->get()->is_static ? Kind::StaticArray
                                                                             : Kind::Array;
    case Kind::Duration:
      return std::holds_alternative<Duration>((*std::get_if<std::shared_ptr<const Leaf>>(&storage_))->held)
                 ? Kind::Duration
                 : Kind::Locale;
    default:
      return kind;
  }
}

inline Value::TypeKey Value::type_key() const noexcept {
  // Most alternatives are one kind each, told by their index; an object is
  // told by its type, whose address is no small number (one of no type by
  // its own alternative, which is not one kind); the rest by their kind.
  constexpr uint32_t kOneKind =
      one_kind_alternatives(std::make_index_sequence<std::variant_size_v<Storage>>());
  size_t alternative = storage_.index();
  if ((kOneKind >> alternative) & 1) return alternative;
  if (const Object* object = if_object())
    return object->type() ? reinterpret_cast<uintptr_t>(object->type()) : alternative;
  return std::variant_size_v<Storage> + static_cast<size_t>(kind());
}

// The scalar and text accessors run on nearly every call: inline.
inline int64_t Value::as_int() const {
  if (const auto* integer = std::get_if<int64_t>(&storage_)) return *integer;
  fail_kind(u"integer");
}
inline double Value::as_dec() const {
  if (const auto* decimal = std::get_if<double>(&storage_)) return *decimal;
  fail_kind(u"decimal");
}
inline const std::u16string& Value::as_string() const {
  if (const auto* text = std::get_if<std::shared_ptr<const std::u16string>>(&storage_)) return **text;
  fail_kind(u"string");
}
inline Tag Value::as_tag() const {
  if (const auto* tag = std::get_if<Tag>(&storage_)) return *tag;
  fail_kind(u"tag");
}

inline Object& Value::as_object() const { return *object_ptr(); }
inline Object* Value::if_object() const {
  const auto* object = std::get_if<std::shared_ptr<Object>>(&storage_);
  return object != nullptr ? object->get() : nullptr;
}
inline const std::shared_ptr<Object>& Value::object_ptr() const {
  if (const auto* object = std::get_if<std::shared_ptr<Object>>(&storage_)) return *object;
  fail_kind(u"object");
}

// The name of a value's type as scripts see it ("integer", "date", ...).
Tag type_tag_of(const Value& v);

}  // namespace tivok9
