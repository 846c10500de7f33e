// Values: construction, checked access and the truth test.
#include "tivok9/value.h"

#include <atomic>
#include <bit>

#include "tivok9/failure.h"

namespace tivok9 {
namespace {

template <class T>
const T& get_or_fail(const auto& storage, std::u16string_view type_name) {
  if (const T* p = std::get_if<T>(&storage)) return *p;
  fail_type_constraint(type_name);
}

}  // namespace

Value Value::string(std::u16string s) {
  return Value(Storage(std::make_shared<const std::u16string>(std::move(s))));
}
// Keywords are made mutable and held as const, so that sole_keyword may hand one back to be changed.
Value Value::keyword(Tag name, Value value) {
  if (name->pinned()) return Value(Storage(std::make_shared<Keyword>(Keyword{name, std::move(value)})));
  // A name from data: the keyword holds its tag for as long as it lives.
  struct Held {
    Keyword keyword;
    TagHold hold;
  };
  auto held = std::make_shared<Held>(Held{Keyword{name, std::move(value)}, TagHold(name)});
  return Value(Storage(std::shared_ptr<const Keyword>(held, &held->keyword)));
}
Value Value::pair(Value first, Value second) {
  return Value(Storage(std::make_shared<const Pair>(Pair{std::move(first), std::move(second)})));
}
Value Value::array(std::vector<Value> items) {
  return Value(Storage(std::make_shared<List>(List{false, std::move(items)})));
}
Value Value::static_array(std::vector<Value> items) {
  return Value(Storage(std::make_shared<List>(List{true, std::move(items)})));
}
Value Value::duration(Duration d) { return Value(Storage(std::make_shared<const Leaf>(Leaf{d}))); }
Value Value::locale(std::string id) {
  return Value(Storage(std::make_shared<const Leaf>(Leaf{Locale{std::move(id)}})));
}
Value Value::element(std::u16string key, Value value) {
  return Value(Storage(
      std::make_shared<const SerializationElement>(SerializationElement{std::move(key), std::move(value)})));
}
Value Value::object(std::shared_ptr<Object> o) {
  if (!o) return Value::null();
  return Value(Storage(std::move(o)));
}

namespace {
// The thing `held` points to, while `held` is its only holder. The fence
// orders what a holder let go on another thread before anything done to it here.
template <class Thing>
Thing* if_sole(const auto* held) noexcept {
  if (!held || held->use_count() != 1) return nullptr;
  std::atomic_thread_fence(std::memory_order_acquire);
  return const_cast<Thing*>(held->get());
}
}  // namespace

// A decimal by its bits, so that a NaN is the same as itself.
bool Value::is_same(const Value& other) const noexcept {
  if (storage_.index() != other.storage_.index()) return false;
  return std::visit(
      [&](const auto& mine) {
        using Held = std::decay_t<decltype(mine)>;
        const Held& theirs = *std::get_if<Held>(&other.storage_);
        if constexpr (std::is_same_v<Held, double>)
          return std::bit_cast<uint64_t>(mine) == std::bit_cast<uint64_t>(theirs);
        else
          return mine == theirs;
      },
      storage_);
}

List* Value::sole_list() const noexcept { return if_sole<List>(std::get_if<std::shared_ptr<List>>(&storage_)); }
Keyword* Value::sole_keyword() const noexcept {
  return if_sole<Keyword>(std::get_if<std::shared_ptr<const Keyword>>(&storage_));
}

template <class Visit>
void Value::for_each_part(Visit&& visit) const {
  switch (kind()) {
    case Kind::Keyword:
      visit(as_keyword().value);
      break;
    case Kind::Pair:
      visit(as_pair().first), visit(as_pair().second);
      break;
    case Kind::Array:
    case Kind::StaticArray:
      for (const Value& item : as_list().items) visit(item);
      break;
    case Kind::SerializationElement:
      visit(as_element().value);
      break;
    case Kind::Object:
      for (const Value& member : as_object().members()) visit(member);
      break;
    default:
      break;
  }
}

// Whether values held by nothing else nest `depth` deep from this one.
bool Value::nests_alone_to(int depth) const noexcept {
  if (!holds_parts_alone()) return false;
  if (depth <= 1) return true;
  bool deep = false;
  for_each_part([&](const Value& part) { deep = deep || part.nests_alone_to(depth - 1); });
  return deep;
}

// Parts that hold no parts themselves (a keyword of a number, a date of
// texts) go with their holder at no depth worth a look.
bool Value::has_flat_parts() const noexcept {
  auto flat = [](const Value& part) { return !part.may_hold_parts(); };
  auto all_flat = [&](std::span<const Value> parts) {
    for (const Value& part : parts)
      if (!flat(part)) return false;
    return true;
  };
  if (auto* k = std::get_if<std::shared_ptr<const Keyword>>(&storage_)) return flat((*k)->value);
  if (auto* p = std::get_if<std::shared_ptr<const Pair>>(&storage_))
    return flat((*p)->first) && flat((*p)->second);
  if (auto* l = std::get_if<std::shared_ptr<List>>(&storage_)) return all_flat((*l)->items);
  if (auto* e = std::get_if<std::shared_ptr<const SerializationElement>>(&storage_)) return flat((*e)->value);
  if (auto* o = std::get_if<std::shared_ptr<Object>>(&storage_)) return all_flat((*o)->members());
  return true;
}

// Values a few levels deep go by their own destructors. A deeper one is taken
// apart here: its parts are held by a list of our own while the value that
// held them goes, so that they are not let go inside its destructor, and each
// part whose last holder that list then is has its parts taken out the same
// way.
void Value::release_parts() noexcept {
  constexpr int kShallow = 32;
  if (has_flat_parts() || !nests_alone_to(kShallow)) return;
  std::vector<Value> pending;
  auto keep = [&](const Value& part) { pending.push_back(part); };
  for_each_part(keep);
  storage_ = Simple::Void;
  while (!pending.empty()) {
    Value part = std::move(pending.back());
    pending.pop_back();
    if (!part.holds_parts_alone()) continue;
    part.for_each_part(keep);
    part.storage_ = Simple::Void;
  }
}

void Value::fail_kind(std::u16string_view type_name) { fail_type_constraint(type_name); }

bool Value::as_bool() const {
  Simple simple = get_or_fail<Simple>(storage_, u"boolean");
  if (simple != Simple::True && simple != Simple::False) fail_type_constraint(u"boolean");
  return simple == Simple::True;
}
const Keyword& Value::as_keyword() const {
  return *get_or_fail<std::shared_ptr<const Keyword>>(storage_, u"keyword");
}
const Pair& Value::as_pair() const { return *get_or_fail<std::shared_ptr<const Pair>>(storage_, u"pair"); }
const List& Value::as_list() const { return *get_or_fail<std::shared_ptr<List>>(storage_, u"array"); }
List& Value::as_mutable_list() const {
  const auto& list = get_or_fail<std::shared_ptr<List>>(storage_, u"array");
  if (list->is_static) fail_type_constraint(u"array");
  return *list;
}
const Duration& Value::as_duration() const {
  return get_or_fail<Duration>(get_or_fail<std::shared_ptr<const Leaf>>(storage_, u"duration")->held,
                               u"duration");
}
const Locale& Value::as_locale() const {
  return get_or_fail<Locale>(get_or_fail<std::shared_ptr<const Leaf>>(storage_, u"locale")->held, u"locale");
}
const SerializationElement& Value::as_element() const {
  return *get_or_fail<std::shared_ptr<const SerializationElement>>(storage_, u"serialization_element");
}

bool Value::truthy() const {
  switch (kind()) {
    case Kind::Void:
    case Kind::Null:
      return false;
    case Kind::Boolean:
      return as_bool();
    case Kind::Integer:
      return as_int() != 0;
    case Kind::Decimal:
      return as_dec() != 0.0;
    case Kind::String:
      return !as_string().empty();
    default:
      return true;
  }
}

}  // namespace tivok9
