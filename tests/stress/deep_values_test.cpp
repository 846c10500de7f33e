// Values nested two hundred thousand deep (an array of an array of ..., a pair of
// pairs, a keyword of a keyword, a date whose member holds a date) are let
// go without a destructor a level, which would end the process on the
// stack; shallow ones go as before, and shared parts stay with their other
// holders.
#include <gtest/gtest.h>

#include <functional>

#include "date_calls.h"

namespace stress {
namespace {

constexpr int kDeep = 200000;

Value nested(const std::function<Value(Value)>& wrap) {
  Value v = Value::integer(1);
  for (int i = 0; i < kDeep; ++i) v = wrap(std::move(v));
  return v;
}

TEST(DeepValues, HundredsOfThousandsOfLevelsGoWithoutRunningOutOfStack) {
  load_date_module();
  const tivok9::TypeInfo* date = tivok9::find_type(tivok9::intern(u"date"));
  ASSERT_NE(date, nullptr);
  tivok9::Tag name = tivok9::intern(u"n");
  const std::function<Value(Value)> wrappings[] = {
      [](Value v) { return Value::array({std::move(v)}); },
      [](Value v) { return Value::static_array({Value::integer(0), std::move(v)}); },
      [](Value v) { return Value::pair(std::move(v), Value::string(u"x")); },
      [&](Value v) { return Value::keyword(name, std::move(v)); },
      [](Value v) { return Value::element(u"str", std::move(v)); },
      [&](Value v) {
        auto object = std::make_shared<tivok9::Object>(date);
        object->members().back() = std::move(v);
        return Value::object(std::move(object));
      },
  };
  for (const auto& wrap : wrappings) {
    Value deep = nested(wrap);
    deep = Value();  // the whole chain goes here
  }
}

TEST(DeepValues, PartsHeldElsewhereStay) {
  Value shared = Value::array({Value::string(u"kept")});
  Value deep = shared;
  for (int i = 0; i < kDeep; ++i) deep = Value::pair(deep, shared);
  deep = Value();
  ASSERT_EQ(shared.as_list().items.size(), 1u);
  EXPECT_EQ(shared.as_list().items[0].as_string(), u"kept");
  Value inner = Value::keyword(tivok9::intern(u"k"), Value::integer(7));
  { Value outer = Value::array({Value::pair(inner, inner)}); }
  EXPECT_EQ(inner.as_keyword().value.as_int(), 7);
}

}  // namespace
}  // namespace stress
