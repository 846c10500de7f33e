// The string forms the shell prints, and argument descriptions in messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Becomes the asString of t_named; the fixed text shows that display went through the method.
Value named_text(Interp&, Frame&) { return Value::string(u"I am shown"); }

// Showing an object may run its asString method, so even display needs an interpreter.
class Display : public ::testing::Test {
 protected:
  std::string show(const Value& v) { return utf8(display_string(in, v)); }
  Interp in;
};

// A whole number keeps ".0", so it can't be mistaken for an integer. The sign is dropped for nan
// but kept for zero, and 0.1 + 0.2 needs all 17 digits to read back as the same double.
TEST_F(Display, DecimalsInTheShortestFormThatReadsBack) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {1.5, "1.5"}, {1500, "1500.0"}, {1e300, "1e+300"}, {std::nan(""), "nan"}, {-std::nan(""), "nan"},
      {inf, "inf"}, {-inf, "-inf"}, {0.0, "0.0"}, {-0.0, "-0.0"}, {0.1, "0.1"}, {1e-7, "1e-07"},
      {0.1 + 0.2, "0.30000000000000004"}, {-2.5e-300, "-2.5e-300"}, {123456789.0, "123456789.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(Value::decimal(c.value)), c.text);
}

// Milliseconds are cut off toward zero, so -1500 gives -0:00:01. Hours don't roll over into days:
// 90061 seconds are 25 hours, 1 minute and 1 second. The smallest int64 has no positive
// counterpart, so code that negates it first would overflow.
TEST_F(Display, DurationsAsElapsedHoursMinutesSeconds) {
  struct Case { int64_t millis; const char* text; };
  const Case cases[] = {
      {0, "0:00:00"}, {999, "0:00:00"}, {61'000, "0:01:01"}, {90'061'000, "25:01:01"},
      {-1'500, "-0:00:01"}, {-90'061'999, "-25:01:01"}, {std::numeric_limits<int64_t>::min(), "-2562047788015:12:55"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(Value::duration({c.millis})), c.text);
}

// Strings appear without added quotes even inside a pair, tags keep their spelling, and both kinds
// of array print alike.
TEST_F(Display, BuiltinValues) {
  struct Case { Value value; const char* text; };
  const Case cases[] = {
      {Value(), ""},
      {Value::null(), "null"},
      {Value::boolean(false), "false"},
      {Value::integer(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
      {Value::string(u"as is \"quoted\""), "as is \"quoted\""},
      {Value::tag(intern(u"t_Shown")), "t_Shown"},
      {Value::keyword(intern(u"locale"), Value::locale("fr_FR")), "-locale=fr_FR"},
      {Value::pair(Value::integer(1), Value::string(u"b")), "(1, b)"},
      {Value::static_array({Value::array({}), Value::decimal(2)}), "((), 2.0)"},
      {Value::element(u"str", Value::string(u"x")), "(str, x)"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.value), c.text);
}

TEST_F(Display, ListThatHoldsItselfStopsNesting) {
  Value list = Value::array({Value::integer(1)});
  // The pushed copy shares its items with list, so this one step makes the list contain itself.
  list.as_mutable_list().items.push_back(list);
  std::string text = show(list);
  // Checks the start and the cut-off mark, leaving the exact nesting limit open.
  EXPECT_EQ(text.rfind("(1, (1, (1, ", 0), 0u);
  EXPECT_NE(text.find("(...)"), std::string::npos);
  list.as_mutable_list().items.clear();  // break the cycle
}

TEST_F(Display, ObjectsThroughTheirOwnAsStringElseTheirTypeName) {
  static const TypeRecord plain = {u"t_plain", nullptr, nullptr, 0, nullptr, 0};
  static const TypeRecord named = {u"t_named", nullptr, nullptr, 0, nullptr, 0};
  // Has no asString of its own, so it shows that display finds the parent's.
  static const TypeRecord named_child = {u"t_named_child", u"t_named", nullptr, 0, nullptr, 0};
  static const MethodRecord as_string = {u"t_named", u"asString", nullptr, nullptr, named_text, 0, nullptr, 0};
  ASSERT_TRUE(prim_register_compiled_type2(nullptr, &plain, nullptr).ok());
  ASSERT_TRUE(prim_register_compiled_type2(nullptr, &named, nullptr).ok());
  ASSERT_TRUE(prim_register_compiled_type2(nullptr, &named_child, nullptr).ok());
  ASSERT_TRUE(prim_register_compiled_method2(nullptr, &as_string, nullptr).ok());
  // The first entry spells out std::pair to fix the element type, which the braced entries after
  // it then take.
  for (auto [type, text] : {std::pair{u"t_plain", "<t_plain>"}, {u"t_named", "I am shown"}, {u"t_named_child", "I am shown"}}) {
    Value v;
    ASSERT_TRUE(prim_ascopy_name(nullptr, intern(type), &v).ok());
    EXPECT_EQ(show(v), text);
    // This works for t_plain too, which registers no asString, and gives the same text as display
    // and the free string call.
    EXPECT_EQ(utf8(in.call_member(v, intern(u"asString"), {}).as_string()), text);
    EXPECT_EQ(utf8(in.call_free(intern(u"string"), {v}).as_string()), text);
  }
}

TEST_F(Display, ArgumentTypesForMessages) {
  EXPECT_EQ(describe_arg_types({}), u"");
  EXPECT_EQ(describe_arg_types({Value::integer(1), Arg(intern(u"locale"), Value::string(u"x")), Value()}),
            u"integer, -locale=string, void");
}

}  // namespace
}  // namespace tivok9
