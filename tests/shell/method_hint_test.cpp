// The shell's hints on a refused call come from what the refusal carries,
// never from its words: the same text in another failure, or a refusal of
// the same method with other arguments (a call further in), gains nothing.
#include "method_hint.h"

#include <gtest/gtest.h>

#include <functional>

#include "date_module.h"

namespace {

using tivok9::Args;
using tivok9::Value;

// Provokes refused calls through a real interpreter, catches the RefusedCall, and passes it with
// the call's target, name and arguments to the shell's hint functions. Each hint is compared with
// the refusal's own message, so the tests pin what is appended and when nothing is.
tivok9::Tag t(const char16_t* name) { return tivok9::intern(name); }

class MethodHints : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(date_module_loaded()); }

  // Returns a copy of the caught refusal, since the exception object ends with its handler. Any
  // other exception escapes and fails the test. If nothing is thrown, a failure is recorded and an
  // empty refusal returned, so the caller still runs on.
  tivok9::RefusedCall refusal_of(const std::function<void()>& call) {
    try {
      call();
    } catch (const tivok9::RefusedCall& r) {
      return r;
    }
    ADD_FAILURE() << "the call was not refused";
    return {u"", {}, nullptr};
  }
  tivok9::RefusedCall member_refusal(const Value& target, const char16_t* name, const Args& args) {
    return refusal_of([&] { interp.call_member(target, t(name), args); });
  }
  // A failure with the refusal's code and words, and nothing else.
  static tivok9::Failure words_of(const tivok9::Failure& f) { return {f.code(), f.message()}; }

  // Googletest builds a new fixture for each test, so no interpreter state carries over, although
  // the module registration does.
  tivok9::Interp interp;
};

TEST_F(MethodHints, OverloadsAndNearestNamesFollowTheRefusalNotItsText) {
  Value one = Value::integer(1);
  struct Case {
    const char16_t* name;
    Args args;
    std::u16string hint;
  };
  // The two hints are exclusive: "isa" exists but takes no integer, so its overloads are listed,
  // while "isb" does not exist, so the nearest name is offered.
  const Case cases[] = {
      {u"isa", {Value::integer(2)}, u"; integer->isa has: any->isa(type::tag), any->isa(type::string)"},
      {u"isb", {Value::string(u"integer")}, u"; did you mean 'isa'?"},
  };
  for (const Case& c : cases) {
    tivok9::RefusedCall refusal = member_refusal(one, c.name, c.args);
    EXPECT_EQ(shell::with_method_hint(refusal, one, t(c.name), c.args), refusal.message() + c.hint);
    EXPECT_EQ(shell::with_method_hint(words_of(refusal), one, t(c.name), c.args), refusal.message());
    // Null differs in type from both the integer and the string that were refused.
    Args other = {Value::null()};
    EXPECT_EQ(shell::with_method_hint(refusal, one, t(c.name), other), refusal.message())
        << "a refusal of the same name with other argument types was of another call";
  }
}

TEST_F(MethodHints, FreeCallHintsFollowTheRefusal) {
  Args args = {tivok9::Arg(t(u"yaer"), Value::integer(2008))};
  tivok9::RefusedCall refusal = refusal_of([&] { interp.call_free(t(u"date"), args); });
  std::u16string hinted = shell::with_free_call_hint(refusal, t(u"date"), args);
  // Only the start is compared, which leaves the list of date signatures after "date(" free to
  // change.
  EXPECT_TRUE(hinted.starts_with(refusal.message() + u"; did you mean -year?; date has: date("))
      << tivok9::utf8(hinted);
  EXPECT_EQ(shell::with_free_call_hint(words_of(refusal), t(u"date"), args), refusal.message());
}

TEST_F(MethodHints, ARefusalNamesTheCallItRefused) {
  Value d = interp.call_free(t(u"date"), {Value::integer(0)});
  const tivok9::TypeInfo* date = tivok9::type_of(d);
  Args year = {tivok9::Arg(t(u"year"), Value::boolean(true))};
  tivok9::RefusedCall none = member_refusal(d, u"format", {Value::integer(1)});
  // The argument is built anew here, so matching cannot depend on its being the same object that
  // was refused.
  EXPECT_TRUE(shell::names_the_call(none, date, t(u"format"), {Value::integer(1)}));
  EXPECT_FALSE(shell::names_the_call(words_of(none), date, t(u"format"), {Value::integer(1)}));
  EXPECT_FALSE(shell::names_the_call(none, date, t(u"format"), {Value::string(u"y")}));
  tivok9::RefusedCall hidden = member_refusal(d, u"getfield", year);
  ASSERT_NE(hidden.hidden(), nullptr);
  EXPECT_TRUE(shell::names_the_call(hidden, date, t(u"getfield"), year)) << "date->getfield is private ...";
  // The refusal does name this call, as just checked, so the missing hint is due to the hidden
  // method and not to a mismatch.
  EXPECT_EQ(shell::with_method_hint(hidden, d, t(u"getfield"), year), hidden.message())
      << "a hidden method is not listed as if none had accepted the arguments";
}

}  // namespace
