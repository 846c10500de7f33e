// The methods of the built-in types and the free methods, as tables of
// calls and the string form of their outcome ("error CODE: MESSAGE" for a
// failure).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Each table row is one call, run through call_member or call_free by the fixture and turned into
// text, so that returned values and thrown Failures are compared in the same way. The short
// builder functions make the Values and Args of a row. Where text cannot show the point, a test
// calls equals, compare or call_free directly. The rows of a test share one Interp and run in
// order, while gtest builds a new fixture, and so a new Interp, for each test.
Value s(std::u16string text) { return Value::string(std::move(text)); }
Value i(int64_t n) { return Value::integer(n); }
Value d(double x) { return Value::decimal(x); }
Value b(bool v) { return Value::boolean(v); }
Value tg(const char16_t* name) { return Value::tag(intern(name)); }
Arg kw(const char16_t* name, Value v) { return Arg(intern(name), std::move(v)); }

// The range is lopsided: kMin has no positive counterpart, so -kMin, kMin / -1 and -1 * kMin all
// land on kMax + 1.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Empty args mean a call without arguments, which can select a different method: "-" with {}
// negates, with one argument it subtracts.
struct MemberCase {
  Value target;
  const char16_t* method;
  Args args;
  std::string outcome;
};

struct FreeCase {
  const char16_t* name;
  Args args;
  std::string outcome;
};

class Natives : public ::testing::Test {
 protected:
  // display_string runs inside the try as well, so a Failure raised while showing the result
  // becomes the outcome too. Other exceptions are not caught and fail the test. A division by
  // zero, for example, comes out as "error -9951: Division by zero".
  std::string outcome(const std::function<Value()>& call) {
    try {
      return utf8(display_string(in, call()));
    } catch (const Failure& f) {
      return "error " + std::to_string(f.code()) + ": " + f.what();
    }
  }
  // EXPECT_EQ lets the remaining rows run after a mismatch. The streamed text identifies the row
  // by target, method and argument types.
  void check(const std::vector<MemberCase>& cases) {
    for (const MemberCase& c : cases)
      EXPECT_EQ(outcome([&] { return in.call_member(c.target, intern(c.method), c.args); }), c.outcome)
          << utf8(display_string(in, c.target)) << "->" << utf8(c.method) << "(" << utf8(describe_arg_types(c.args))
          << ")";
  }
  // The shape of the rows picks the overload: three fields starting with a name come here, four
  // starting with a Value go to the member version.
  void check(const std::vector<FreeCase>& cases) {
    for (const FreeCase& c : cases)
      EXPECT_EQ(outcome([&] { return in.call_free(intern(c.name), c.args); }), c.outcome)
          << utf8(c.name) << "(" << utf8(describe_arg_types(c.args)) << ")";
  }
  Interp in;
};

// Division truncates toward zero and the remainder takes the sign of the left operand: -7 / 2 is
// -3, and -3 * 2 + -1 gives -7 back. kMin % -1 must be handled apart from the plain C++ operator,
// which is undefined there because the quotient overflows; the expected remainder is 0.
TEST_F(Natives, IntegerArithmeticFailsInsteadOfWrapping) {
  check({
      {i(2), u"+", {i(3)}, "5"},
      {i(kMax), u"+", {i(1)}, "error -9950: Integer overflow: 9223372036854775807 + 1 is outside the 64-bit integer range"},
      {i(kMin), u"-", {i(1)}, "error -9950: Integer overflow: -9223372036854775808 - 1 is outside the 64-bit integer range"},
      {i(-1), u"*", {i(kMin)}, "error -9950: Integer overflow: -1 * -9223372036854775808 is outside the 64-bit integer range"},
      {i(kMin), u"/", {i(-1)}, "error -9950: Integer overflow: -9223372036854775808 / -1 is outside the 64-bit integer range"},
      {i(kMin), u"-", {}, "error -9950: Integer overflow: -(-9223372036854775808) is outside the 64-bit integer range"},
      {i(kMin), u"--", {}, "error -9950: Integer overflow: -9223372036854775808 - 1 is outside the 64-bit integer range"},
      {i(kMax), u"-", {}, "-9223372036854775807"},
      {i(5), u"--", {}, "4"},
      {i(-1), u"*", {i(kMax)}, "-9223372036854775807"},
      {i(-7), u"/", {i(2)}, "-3"},
      {i(-7), u"%", {i(2)}, "-1"},
      {i(kMin), u"%", {i(-1)}, "0"},
      {i(7), u"/", {i(0)}, "error -9951: Division by zero"},
      {i(7), u"%", {i(0)}, "error -9951: Division by zero"},
  });
}

// One decimal operand makes the result a decimal, so 7 / 2.0 is 3.5 and not the truncated 3.
// Dividing by a decimal zero fails like the integer case and does not give infinity. An unsuitable
// argument type fails at method selection, with its own code.
TEST_F(Natives, MixedArithmeticGivesDecimals) {
  check({
      {i(1), u"+", {d(0.5)}, "1.5"},
      {d(0.5), u"*", {i(3)}, "1.5"},
      {i(7), u"/", {d(2)}, "3.5"},
      {d(7.5), u"%", {i(2)}, "1.5"},
      {d(1.5), u"-", {}, "-1.5"},
      {d(1), u"/", {d(0)}, "error -9951: Division by zero"},
      {i(1), u"+", {s(u"x")}, "error -9948: No method integer->+ that accepts (string)"},
  });
}

// Decimals lose their fraction toward zero. The bounds are not symmetric: -2^63 is a valid
// integer, but 2^63 is one above kMax and is refused. Text may have a sign and blanks around it,
// but the rest must be ASCII digits, so the Arabic-Indic digit three fails. Text that is a number
// but too large gives -9950, while text that is no integer gives -9956.
TEST_F(Natives, IntegerConversion) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  check({
      {u"integer", {i(5)}, "5"},
      {u"integer", {d(-2.9)}, "-2"},
      {u"integer", {d(2.9)}, "2"},
      {u"integer", {d(-9223372036854775808.0)}, "-9223372036854775808"},
      {u"integer", {d(9223372036854775808.0)},
       "error -9950: Cannot convert 9223372036854775808.0 to an integer: it is outside the 64-bit integer range"},
      {u"integer", {d(nan)}, "error -9950: Cannot convert nan to an integer: it is outside the 64-bit integer range"},
      {u"integer", {d(-inf)}, "error -9950: Cannot convert -inf to an integer: it is outside the 64-bit integer range"},
      {u"integer", {s(u" -42 ")}, "-42"},
      {u"integer", {s(u"+7")}, "7"},
      {u"integer", {s(u"9223372036854775807")}, "9223372036854775807"},
      {u"integer", {s(u"9223372036854775808")},
       "error -9950: Cannot convert \"9223372036854775808\" to an integer: it is outside the 64-bit integer range"},
      {u"integer", {s(u"12x")}, "error -9956: Cannot convert \"12x\" to an integer"},
      {u"integer", {s(u"1.5")}, "error -9956: Cannot convert \"1.5\" to an integer"},
      {u"integer", {s(u"")}, "error -9956: Cannot convert \"\" to an integer"},
      {u"integer", {s(u"-")}, "error -9956: Cannot convert \"-\" to an integer"},
      {u"integer", {s(u"٣")}, "error -9956: Cannot convert \"٣\" to an integer"},
      {u"integer", {b(true)}, "1"},
      {u"integer", {Value::null()}, "error -9948: No method integer that accepts (null)"},
  });
}

// "1e999" is well formed but exceeds what a double can hold, hence -9950, whereas "1.5." is
// malformed, hence -9956. The text "false" converts to true, so boolean does not read words. The
// T_Spelled row depends on that spelling being the first one interned in the process, since a tag
// keeps its first spelling.
TEST_F(Natives, OtherConversions) {
  check({
      {u"decimal", {i(3)}, "3.0"},
      {u"decimal", {s(u" 1e3 ")}, "1000.0"},
      {u"decimal", {s(u"+0.5")}, "0.5"},
      {u"decimal", {s(u"nan")}, "nan"},
      {u"decimal", {s(u"1e999")}, "error -9950: Cannot convert \"1e999\" to a decimal: it is outside the decimal range"},
      {u"decimal", {s(u"1.5.")}, "error -9956: Cannot convert \"1.5.\" to a decimal"},
      {u"string", {d(1500)}, "1500.0"},
      {u"string", {tg(u"T_Spelled")}, "T_Spelled"},
      {u"boolean", {s(u"")}, "false"},
      {u"boolean", {s(u"false")}, "true"},
      {u"boolean", {i(0)}, "false"},
  });
}

// Positions count from 1, and the second argument of sub is a length: sub(2, 3) of Hello is "ell".
// A start below 1 is moved to 1 without shortening the length, so sub(0, 2) is "He". The kMin and
// kMax rows require extreme arguments to be clipped without overflow. isWhiteSpace answers false
// outside the text, as at 0 and 4 in a text of three characters. Case mapping is character by
// character, so ß stays as it is.
TEST_F(Natives, StringMethods) {
  Value hello = s(u"Hello");
  check({
      {hello, u"size", {}, "5"},
      {hello, u"sub", {i(2)}, "ello"},
      {hello, u"sub", {i(2), i(3)}, "ell"},
      {hello, u"sub", {i(0), i(2)}, "He"},
      {hello, u"sub", {i(kMin), i(kMax)}, "Hello"},
      {hello, u"sub", {i(5)}, "o"},
      {hello, u"sub", {i(6)}, ""},
      {hello, u"sub", {i(kMax)}, ""},
      {hello, u"sub", {i(2), i(-1)}, ""},
      {hello, u"contains", {s(u"ell")}, "true"},
      {hello, u"contains", {s(u"ELL")}, "false"},
      {hello, u"endsWith", {s(u"lo")}, "true"},
      {hello, u"beginsWith", {s(u"He")}, "true"},
      {s(u" a\t"), u"isWhiteSpace", {i(1)}, "true"},
      {s(u" a\t"), u"isWhiteSpace", {i(2)}, "false"},
      {s(u" a\t"), u"isWhiteSpace", {i(3)}, "true"},
      {s(u" a\t"), u"isWhiteSpace", {i(0)}, "false"},
      {s(u" a\t"), u"isWhiteSpace", {i(4)}, "false"},
      {s(u" \t a b \n"), u"trim", {}, "a b"},
      {s(u"   "), u"trim", {}, ""},
      {hello, u"+", {i(5)}, "Hello5"},
      {hello, u"+", {d(1.5)}, "Hello1.5"},
      {s(u"Straße"), u"uppercase", {}, "STRAßE"},
      {s(u"ÀB"), u"lowercase", {}, "àb"},
  });
}

// Matching ignores case unless the keyword argument case is true, and the keyword's own name may
// be in any case. Inserted text is not searched again: replacing a by aa in "aaa" gives six
// letters and ends. Matches are taken from the left without overlap, so aa in "aaa" matches once
// and leaves the last a, giving "ba".
TEST_F(Natives, ReplaceEveryOccurrence) {
  Value text = s(u"%d/%D/%d");
  check({
      {text, u"replace", {s(u"%d"), s(u"dd")}, "dd/dd/dd"},
      {text, u"replace", {s(u"%d"), s(u"dd"), kw(u"case", b(true))}, "dd/%D/dd"},
      {text, u"replace", {s(u"%d"), s(u"dd"), kw(u"CASE", b(false))}, "dd/dd/dd"},
      {s(u"aaa"), u"replace", {s(u"a"), s(u"aa"), kw(u"case", b(true))}, "aaaaaa"},
      {s(u"aaa"), u"replace", {s(u"aa"), s(u"b")}, "ba"},
      {s(u"abc"), u"replace", {s(u""), s(u"x")}, "abc"},
      {s(u"ÉtÉ"), u"replace", {s(u"é"), s(u"e")}, "ete"},
  });
}

// Folding decides the order: "apple" comes before "Banana", although the code of 'a' (97) is above
// that of 'B' (66). When one text is the start of the other, the shorter comes first. Strings and
// tags compare with each other in both directions.
TEST_F(Natives, StringAndTagComparisonIgnoresCase) {
  check({
      {s(u"DayOfMonth"), u"oncompare", {s(u"dayofmonth")}, "0"},
      {s(u"apple"), u"oncompare", {s(u"Banana")}, "-1"},
      {s(u"b"), u"oncompare", {s(u"A")}, "1"},
      {s(u"ab"), u"oncompare", {s(u"AB ")}, "-1"},
      {tg(u"Day"), u"oncompare", {s(u"day")}, "0"},
      {s(u"day"), u"oncompare", {tg(u"DAY")}, "0"},
      {s(u"1"), u"oncompare", {i(1)}, "error -9952: Cannot compare string with integer"},
  });
  EXPECT_TRUE(equals(in, s(u"Z"), s(u"z")));
  // equals answers false for a pair of types that oncompare refuses, so testing for equality does
  // not throw here.
  EXPECT_FALSE(equals(in, s(u"1"), i(1)));
}

// Integer and decimal are compared exactly. Converting kMax to a double would round it up to 2^63
// and make the second row equal, but -1 is required. Arrays compare value by value, and then the
// shorter comes first. A NaN has no order, so comparing it fails even between two decimals.
TEST_F(Natives, DefaultComparison) {
  check({
      {i(1), u"oncompare", {d(1.0)}, "0"},
      {i(kMax), u"oncompare", {d(9223372036854775808.0)}, "-1"},
      {d(0.5), u"oncompare", {i(0)}, "1"},
      {b(false), u"oncompare", {b(true)}, "-1"},
      {Value::null(), u"oncompare", {Value::null()}, "0"},
      {Value::array({i(1), s(u"A")}), u"oncompare", {Value::array({i(1), s(u"a")})}, "0"},
      {Value::array({i(1)}), u"oncompare", {Value::array({i(1), i(0)})}, "-1"},
      {d(std::nan("")), u"oncompare", {d(1)}, "error -9952: Cannot compare decimal with decimal"},
      {Value::null(), u"oncompare", {i(0)}, "error -9952: Cannot compare null with integer"},
  });
  EXPECT_EQ(compare(in, i(3), i(10)), -1);
  EXPECT_THROW(compare(in, i(3), s(u"3")), Failure);
}

// The type may be named by a tag or a string, in any case. A staticarray does not count as an
// array, and a default-built Value is of type void.
TEST_F(Natives, TypeTests) {
  check({
      {i(1), u"isa", {tg(u"integer")}, "true"},
      {i(1), u"isa", {s(u"INTEGER")}, "true"},
      {i(1), u"isa", {tg(u"any")}, "true"},
      {i(1), u"isa", {tg(u"decimal")}, "false"},
      {i(1), u"isNotA", {s(u"decimal")}, "true"},
      {Value::static_array({}), u"isa", {tg(u"array")}, "false"},
      {Value(), u"isa", {tg(u"void")}, "true"},
      {i(1), u"isa", {i(2)}, "error -9948: No method integer->isa that accepts (integer)"},
  });
}

TEST_F(Natives, CompoundValueMembers) {
  Value list = Value::array({s(u"a"), s(u"b")});
  // Each unit gives the whole span in that unit, truncated toward zero, and not the remainder
  // after the larger units: -90061500 ms is -25 hours (-25.02), -1501 minutes (-1501.03) or -90061
  // seconds (-90061.5).
  Duration span;
  span.millis = -90'061'500;  // one day, one hour, one minute, 1.5 seconds back
  span.days = -1;
  check({
      {Value::keyword(intern(u"T_Fortnight"), i(3)), u"name", {}, "T_Fortnight"},
      {Value::keyword(intern(u"day"), i(3)), u"value", {}, "3"},
      {Value::pair(i(1), i(2)), u"second", {}, "2"},
      {Value::element(u"str", s(u"v")), u"key", {}, "str"},
      {list, u"size", {}, "2"},
      {list, u"first", {}, "a"},
      {Value::static_array({}), u"first", {}, ""},
      {list, u"get", {i(2)}, "b"},
      {list, u"get", {i(3)}, "error -9900: Index 3 is outside the array of 2 values"},
      {Value::static_array({}), u"get", {i(0)}, "error -9900: Index 0 is outside the staticarray of 0 values"},
      {Value::duration(span), u"day", {}, "-1"},
      {Value::duration(span), u"hour", {}, "-25"},
      {Value::duration(span), u"minute", {}, "-1501"},
      {Value::duration(span), u"second", {}, "-90061"},
      {Value::duration(span), u"asInteger", {}, "-90061"},
      {Value::duration(span), u"millisecond", {}, "-90061500"},
      {tg(u"T_Spelled"), u"asString", {}, "T_Spelled"},
  });
}

// A keyword argument passed to array is kept as an element of it. fail raises exactly the code and
// message it is given, and loop_abort is itself a failure when no iteration is running.
TEST_F(Natives, MakersAndControl) {
  check({
      {u"keyword", {s(u"day"), i(3)}, "-day=3"},
      {u"keyword", {tg(u"day")}, "-day"},
      {u"pair", {i(1), s(u"x")}, "(1, x)"},
      {u"array", {}, "()"},
      {u"array", {i(1), kw(u"k", i(2))}, "(1, -k=2)"},
      {u"serialization_element", {s(u"str"), i(5)}, "(str, 5)"},
      {u"error_code_invalidparameter", {}, "-9956"},
      {u"fail", {i(-9956), s(u"Invalid date part: x")}, "error -9956: Invalid date part: x"},
      {u"loop_abort", {}, "error -9901: loop_abort() was called outside an iteration"},
  });
  // The text "()" does not tell which kind of list was made, so the kind is checked here.
  EXPECT_TRUE(in.call_free(intern(u"array"), {}).is(Kind::Array));
}

}  // namespace
}  // namespace tivok9
