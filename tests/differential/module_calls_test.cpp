// The module's in-place arithmetic against the host's member call: every
// pair of operands and every operator gives the same value, of the same kind,
// or the same failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/arithmetic.h"

namespace date_module {
namespace {

using tivok9::Failure;

// What a computation ends in: the kind and the exact bits of the value, or
// the failure's code and message.
std::string outcome(const std::function<Value()>& work) {
  try {
    Value v = work();
    // Integer and Decimal get different prefixes, so integer 7 and decimal 7.0 don't match even
    // though they are numerically equal.
    if (v.is(Kind::Integer)) return "integer " + std::to_string(v.as_int());
    // Values of all other kinds share this one string, so callers that care about the content of
    // such a value compare it another way.
    if (!v.is(Kind::Decimal)) return "other kind";
    double d = v.as_dec();
    // Comparing bits separates 0.0 from -0.0, which == calls equal, and lets a NaN match an
    // identical NaN, which == never does.
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return "decimal " + std::to_string(bits);
  } catch (const Failure& f) {
    return "failure " + std::to_string(f.code()) + " " + tivok9::utf8(f.message());
  }
}

class ModuleCalls : public ::testing::Test {
 public:
  // Runs once, before the first fixture and its interpreter are built.
  static void SetUpTestSuite() {
    init_host();
    ASSERT_TRUE(init_status().ok());
  }

  // GoogleTest builds a new fixture for each test, so each starts with its own interpreter.
  Interp in;
};

TEST_F(ModuleCalls, ArithmeticIsTheHostsForEveryPairOfOperands) {
  // The ends of int64 push results out of range: kMax + 1, kMin - 1 and kMin / -1 have no int64
  // answer.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The 21 operands in both orders under five operators make 2205 comparisons. Zeros of both kinds
  // serve as divisors, -7 with 2 shows the sign of a remainder, and 1e308 * 2.5 overflows a
  // double.
  std::vector<Value> operands = {
      integer(kMin),
      integer(kMin + 1),
      integer(-7),
      integer(-1),
      integer(0),
      integer(1),
      integer(2),
      integer(7),
      integer(1440),
      integer(kMax),
      integer(kMax - 1),
      Value::decimal(0.0),
      Value::decimal(-0.0),
      Value::decimal(2.5),
      Value::decimal(-1.0),
      Value::decimal(1e308),
      Value::decimal(kInf),
      Value::decimal(-kInf),
      Value::decimal(std::nan("")),
      str(u"7"),
      Value(),
  };
  for (Tag op : {names.plus, names.minus, names.star, names.slash, names.percent})
    for (const Value& a : operands)
      for (const Value& b : operands) {
        std::string host = outcome([&] { return member(in, a, op, {b}); });
        std::string here = outcome([&] { return arithmetic(in, a, op, b); });
        EXPECT_EQ(host, here) << tivok9::utf8(tivok9::display_string(in, a)) << " "
                              << tivok9::utf8(op->name()) << " "
                              << tivok9::utf8(tivok9::display_string(in, b));
      }
}

// The shortcuts for conversions and comparisons give what the host's calls give.
TEST_F(ModuleCalls, ConversionsAndComparisonsAreTheHosts) {
  // In full Unicode case folding, sharp s becomes ss, the Kelvin sign k and the long s a plain s.
  // The test fixes no answer for these pairs, only that both sides agree.
  std::vector<Value> values = {
      integer(-1),  integer(0),     integer(7),          Value::decimal(7.0),   Value::decimal(-0.5),
      str(u"7"),    str(u""),       constants.true_,     Value::tag(names.day), constants.false_,
      str(u"GMT"),  str(u"gmt"),    str(u"stra\u00DFe"), str(u"STRASSE"),       str(u"wee\u212A"),
      str(u"WEEK"), str(u"\u0130"), str(u"i"),           str(u"\u017F"),        str(u"s")};
  for (const Value& a : values) {
    EXPECT_EQ(outcome([&] { return free_call(in, names.decimal, {a}); }),
              outcome([&] { return as_decimal(in, a); }));
    EXPECT_EQ(outcome([&] { return free_call(in, names.integer, {a}); }),
              outcome([&] { return as_integer(in, a); }));
    // Text is compared as displayed, because outcome would reduce any string to the same words.
    EXPECT_EQ(tivok9::display_string(in, free_call(in, names.string, {a})),
              tivok9::display_string(in, as_text(in, a)));
    for (const Value& b : values) {
      EXPECT_EQ(tivok9::equals(in, a, b), same_value(in, a, b));
      // The ordering is wrapped as an integer so that outcome can render it, and a failure to
      // compare must match too.
      EXPECT_EQ(outcome([&] { return integer(tivok9::compare(in, a, b)); }),
                outcome([&] { return integer(compared(in, a, b)); }));
    }
  }
}

// The default locale and thread variables read in place are what the host's
// free methods give, as settings and variables change.
TEST_F(ModuleCalls, DefaultLocaleAndThreadVariablesAreTheHosts) {
  auto shown = [&](const Value& v) { return tivok9::utf8(tivok9::display_string(in, v)); };
  // Nothing here sets this name, so reading it must yield the default passed in.
  Tag unset = tivok9::intern(u"__date_test_unset__");
  for (const char* locale : {"en_US", "de_DE", "ja_JP@calendar=japanese"}) {
    tivok9::set_default_locale(locale);
    EXPECT_EQ(shown(free_call(in, names.locale_default)), shown(default_locale(in))) << locale;
    EXPECT_TRUE(default_locale(in).is(Kind::Locale));
    for (const Value& set : {Value(), integer(9), str(u"yyyy"), constants.null_, constants.false_}) {
      tivok9::threadvar_set(names.date_defhour, set);
      Value host = free_call(in, names.threadvar_get,
                             {Value::tag(names.date_defhour), constants.null_, Value::tag(names.any)});
      Value here = thread_variable(in, names.date_defhour, constants.null_);
      // Kinds are checked separately, since display text alone need not tell two kinds apart.
      EXPECT_EQ(host.kind(), here.kind());
      EXPECT_EQ(shown(host), shown(here));
    }
    EXPECT_TRUE(thread_variable(in, unset, constants.null_).is(Kind::Null));
  }
  // Both settings outlive the fixture; the loops end on a Japanese locale and a false variable,
  // which later tests would otherwise see.
  tivok9::threadvar_set(names.date_defhour, Value());
  tivok9::set_default_locale("en_US");
}

}  // namespace
}  // namespace date_module
