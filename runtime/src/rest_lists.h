// The rest lists bodies see: one static array a call depth, which the next
// call at that depth fills again while nothing else holds it, so that a call
// with extra arguments allocates no list (nor, with keywords of the same
// names, any keyword). A list a body kept is left to it: the depth takes a
// new one.
#pragma once

#include <vector>

#include "tivok9/value.h"

namespace tivok9 {

class RestLists {
 public:
  // Readies the list of the call at `depth`, its items set by fill(items).
  template <class Fill>
  void take(size_t depth, Fill&& fill) {
    if (by_depth_.size() <= depth) by_depth_.resize(depth + 1);
    Value& held = by_depth_[depth];
    List* list = held.sole_list();
    if (!list) {
      held = Value::static_array({});
      list = held.sole_list();
    }
    fill(list->items);
  }
  const Value& at(size_t depth) const { return by_depth_[depth]; }

  // After the call at `depth`, its frame gone: lets go of the values the
  // items hold, keeping the keywords that held them for the next call.
  void give_back(size_t depth) {
    List* list = by_depth_[depth].sole_list();
    if (!list) return;
    for (Value& item : list->items) {
      if (Keyword* keyword = item.sole_keyword())
        keyword->value = Value();
      else
        item = Value();
    }
  }

 private:
  std::vector<Value> by_depth_;
};

// Sets a kept item to `value`, or to the keyword `name`=`value`, reusing
// the keyword the item holds alone when it has that name.
inline void set_rest_item(Value& item, Tag name, const Value& value) {
  if (!name) {
    item = value;
  } else if (Keyword* kept = item.sole_keyword(); kept && kept->name == name) {
    kept->value = value;
  } else {
    item = Value::keyword(name, value);
  }
}

}  // namespace tivok9
