// Objects of registered types and their deep copies.
#include <unordered_map>

#include "nesting.h"
#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Copies made so far, so that shared objects stay shared in the copy and a
// cycle of objects does not recurse forever.
using CopyMemo = std::unordered_map<const Object*, std::shared_ptr<Object>>;

std::shared_ptr<Object> copy_object(const Object& source, CopyMemo& memo, int depth);

Value copy_value(const Value& v, CopyMemo& memo, int depth) {
  if (!v.holds_values()) return v;       // scalars and immutable shared data
  nesting::Level level(depth, u"copy");  // the parts are copied one level deeper
  auto copy = [&](const Value& part) { return copy_value(part, memo, depth); };
  switch (v.kind()) {
    case Kind::Keyword:
      return Value::keyword(v.as_keyword().name, copy(v.as_keyword().value));
    case Kind::Pair:
      return Value::pair(copy(v.as_pair().first), copy(v.as_pair().second));
    case Kind::SerializationElement:
      return Value::element(v.as_element().key, copy(v.as_element().value));
    case Kind::Array:
    case Kind::StaticArray: {
      std::vector<Value> items;
      items.reserve(v.as_list().items.size());
      for (const Value& item : v.as_list().items) items.push_back(copy(item));
      return v.is(Kind::Array) ? Value::array(std::move(items)) : Value::static_array(std::move(items));
    }
    case Kind::Object:
      return Value::object(copy_object(v.as_object(), memo, depth));
    default:
      return v;
  }
}

std::shared_ptr<Object> copy_object(const Object& source, CopyMemo& memo, int depth) {
  if (auto it = memo.find(&source); it != memo.end()) return it->second;
  auto copy = std::make_shared<Object>(source.type());
  memo.emplace(&source, copy);
  const auto& from = source.members();
  for (size_t i = 0; i < from.size() && i < copy->members().size(); ++i)
    copy->members()[i] = copy_value(from[i], memo, depth);
  if (source.native()) copy->set_native(source.native()->clone());
  return copy;
}

}  // namespace

Object::Object(const TypeInfo* type)
    : type_(type),
      member_count_(type ? type->members.size() : 0),
      more_members_(member_count_ > kInlineMembers ? std::make_unique<Value[]>(member_count_) : nullptr) {}

std::shared_ptr<Object> Object::copy() const {
  CopyMemo memo;
  return copy_object(*this, memo, 0);
}

}  // namespace tivok9
