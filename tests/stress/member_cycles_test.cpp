// A data member may not be given a value that holds its own object, however
// deep: such a cycle would never be freed. The store is refused, the member
// keeps its value, and values that merely share parts are stored as before.
#include <gtest/gtest.h>

#include <functional>

#include "date_calls.h"

namespace stress {
namespace {

const std::u16string kRefused =
    u"Cannot store in the member 'format' of a date a value that holds that date: an object that holds "
    u"itself "
    u"would never be freed";

TEST(MemberCycles, AValueThatHoldsTheObjectIsRefusedAtAnyDepth) {
  DateCalls calls;
  Value d = calls.date({Value::integer(0)});
  calls.member(d, u"'format'=", {DateCalls::str(u"yyyy")});
  Value other = calls.date({Value::integer(0)});
  calls.member(other, u"'format'=", {d});
  struct Case {
    const char* how;
    std::function<Value()> holder;
  };
  const Case cases[] = {
      {"itself", [&] { return d; }},
      {"in an array",
       [&] {
         return Value::array({Value::integer(1), d});
       }},
      {"in a static array", [&] { return Value::static_array({d}); }},
      {"in a pair", [&] { return Value::pair(Value::null(), d); }},
      {"in a keyword", [&] { return Value::keyword(tivok9::intern(u"k"), d); }},
      {"in an element", [&] { return Value::element(u"k", d); }},
      {"through another date", [&] { return other; }},
      {"deep inside",
       [&] {
         Value v = Value::array({other});
         for (int i = 0; i < 10000; ++i) v = Value::pair(v, Value::integer(i));
         return v;
       }},
  };
  for (const Case& c : cases) {
    try {
      calls.member(d, u"'format'=", {c.holder()});
      ADD_FAILURE() << c.how << ": stored";
    } catch (const tivok9::Failure& f) {
      EXPECT_EQ(f.code(), tivok9::code::kInvalidParameter) << c.how;
      EXPECT_EQ(f.message(), kRefused) << c.how;
    }
    EXPECT_EQ(calls.member(d, u"'format'").as_string(), u"yyyy") << c.how << ": the member keeps its value";
  }
}

TEST(MemberCycles, ValuesThatShareWithoutACycleAreStored) {
  DateCalls calls;
  Value d = calls.date({Value::integer(0)});
  Value other = calls.date({Value::integer(0)});
  // 2^64 paths, 64 distinct parts: each is looked at once.
  Value shared = Value::array({other});
  for (int i = 0; i < 64; ++i) shared = Value::pair(shared, shared);
  calls.member(d, u"'format'=", {shared});
  EXPECT_TRUE(calls.member(d, u"'format'").is(tivok9::Kind::Pair));
  Value a = calls.date({Value::integer(0)}), b = calls.date({Value::integer(0)});
  calls.member(a, u"'format'=", {b});
  calls.member(b, u"'format'=", {DateCalls::str(u"yyyy")});
  EXPECT_EQ(calls.text(calls.member(a, u"'format'")), u"1969");
}

}  // namespace
}  // namespace stress
