// Objects of registered types and their deep copies.
#include <unordered_map>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Copies made so far, so that shared objects stay shared in the copy and a
// cycle of objects does not recurse forever.
using CopyMemo = std::unordered_map<const Object*, std::shared_ptr<Object>>;

std::shared_ptr<Object> copy_object(const Object& source, CopyMemo& memo);

Value copy_value(const Value& v, CopyMemo& memo) {
  switch (v.kind()) {
    case Kind::Keyword: return Value::keyword(v.as_keyword().name, copy_value(v.as_keyword().value, memo));
    case Kind::Pair: return Value::pair(copy_value(v.as_pair().first, memo), copy_value(v.as_pair().second, memo));
    case Kind::SerializationElement:
      return Value::element(v.as_element().key, copy_value(v.as_element().value, memo));
    case Kind::Array:
    case Kind::StaticArray: {
      std::vector<Value> items;
      items.reserve(v.as_list().items.size());
      for (const Value& item : v.as_list().items) items.push_back(copy_value(item, memo));
      return v.is(Kind::Array) ? Value::array(std::move(items)) : Value::static_array(std::move(items));
    }
    case Kind::Object: return Value::object(copy_object(v.as_object(), memo));
    default: return v;  // scalars and immutable shared data
  }
}

std::shared_ptr<Object> copy_object(const Object& source, CopyMemo& memo) {
  if (auto it = memo.find(&source); it != memo.end()) return it->second;
  auto copy = std::make_shared<Object>(source.type());
  memo.emplace(&source, copy);
  const auto& from = source.members();
  for (size_t i = 0; i < from.size() && i < copy->members().size(); ++i)
    copy->members()[i] = copy_value(from[i], memo);
  if (source.native()) copy->set_native(source.native()->clone());
  return copy;
}

}  // namespace

Object::Object(const TypeInfo* type) : type_(type), members_(type ? type->members.size() : 0) {}

std::shared_ptr<Object> Object::copy() const {
  CopyMemo memo;
  return copy_object(*this, memo);
}

}  // namespace tivok9
