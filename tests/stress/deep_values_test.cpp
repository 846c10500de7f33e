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
      [](Value v) {
        return Value::static_array({Value::integer(0), std::move(v)});
      },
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

// Each kind that holds values, nested 40,000 deep: every walk over it stops at
// the nesting limit, the string form with "(...)" in place of the rest, the
// comparison and the copy with a failure naming the limit.
TEST(DeepValues, EveryWalkStopsAtTheNestingLimit) {
  DateCalls calls;
  tivok9::Tag name = tivok9::intern(u"a");
  struct Case {
    const char* kind;
    std::function<Value(Value)> wrap;
    std::u16string opening;  // what a level writes before the value it holds
  };
  const Case cases[] = {
      {"keyword", [&](Value v) { return Value::keyword(name, std::move(v)); }, u"-a="},
      {"pair", [](Value v) { return Value::pair(std::move(v), Value::null()); }, u"("},
      {"array", [](Value v) { return Value::array({std::move(v)}); }, u"("},
      {"static array", [](Value v) { return Value::static_array({std::move(v)}); }, u"("},
      {"element", [](Value v) { return Value::element(u"k", std::move(v)); }, u"(k, "},
  };
  auto repeated = [](const std::u16string& piece, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::u16string too_deep = u" values nested more than 64 levels deep";
  for (const Case& c : cases) {
    Value deep = Value::integer(1);
    for (int i = 0; i < 40000; ++i) deep = c.wrap(std::move(deep));
    std::u16string shown = repeated(c.opening, 64) + u"(...)";
    EXPECT_TRUE(calls.text(deep).starts_with(shown))
        << c.kind << ": " << tivok9::utf8(calls.text(deep).substr(0, 400));
    EXPECT_EQ(calls.free(u"string", {deep}).as_string(), calls.text(deep)) << c.kind;
    EXPECT_EQ(calls.member(DateCalls::str(u"x"), u"+", {deep}).as_string(), u"x" + calls.text(deep))
        << c.kind;
    try {
      calls.free(u"fail", {Value::integer(1), deep});
      ADD_FAILURE() << c.kind << ": fail() returned";
    } catch (const tivok9::Failure& f) {
      EXPECT_EQ(f.message(), calls.text(deep)) << c.kind;
    }
    try {
      calls.compare(deep, deep);
      ADD_FAILURE() << c.kind << ": compared";
    } catch (const tivok9::Failure& f) {
      EXPECT_EQ(f.message(), u"Cannot compare" + too_deep) << c.kind;
    }
    Value date = calls.date({Value::integer(0)});
    date.as_object().members().back() = deep;
    try {
      calls.member(date, u"+", {Value::integer(1)});
      ADD_FAILURE() << c.kind << ": copied";
    } catch (const tivok9::Failure& f) {
      EXPECT_EQ(f.message(), u"Cannot copy" + too_deep) << c.kind;
    }
  }
}

// Up to the limit every walk goes through as before.
TEST(DeepValues, NestingWithinTheLimitIsWalkedWhole) {
  DateCalls calls;
  Value a = Value::integer(1), b = Value::integer(2);
  for (int i = 0; i < 63; ++i) a = Value::array({a}), b = Value::array({b});
  EXPECT_EQ(calls.compare(a, b), -1);
  EXPECT_EQ(calls.text(a).find(u"..."), std::u16string::npos);
  Value date = calls.date({Value::integer(0)});
  date.as_object().members().back() = a;
  Value copy = calls.member(date, u"+", {Value::integer(1)});
  EXPECT_EQ(calls.compare(copy.as_object().members().back(), a), 0);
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
