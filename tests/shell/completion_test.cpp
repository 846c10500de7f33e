// Tab completion's candidates: the receiver's type read off the text, the
// methods a script may call on it, and the names a line can start with.
#include "completion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "date_module.h"

namespace {

using Names = std::vector<std::string>;

class Completing : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(date_module_loaded());
    tivok9::Interp interp;
    variables_["d"] = interp.call_free(tivok9::intern(u"date"), {tivok9::Value::integer(0)});
    variables_["dd"] = tivok9::Value::integer(1);
    variables_["D"] = tivok9::Value::string(u"upper");
  }

  Names candidates(const std::string& line) const { return shell::complete(line, variables_).candidates; }

  std::unordered_map<std::string, tivok9::Value> variables_;
};

TEST_F(Completing, MethodsOfTheReceiversType) {
  struct Case {
    std::string line;
    Names expected;
  };
  const Case cases[] = {
      {"d->yea", {"year", "yearWOY"}},                   // getters only, never year=
      {"d->dayofw", {"dayOfWeek", "dayOfWeekInMonth"}},  // letter case ignored, registered spelling kept
      {"d->asr", {"asRaw"}},
      {"d->getf", {"getformat"}},                             // the private getfield stays hidden
      {"d->pdiff", {}},                                       // and so does the protected pDifference
      {"d->isn", {"isNotA"}},                                 // methods of `any` reach every type
      {"date('2008-03-01')->busi", {"businessDaysBetween"}},  // a creator call makes its type
      {"date(d->year, (1))->busi", {"businessDaysBetween"}},  // nested parentheses
      {"'abc'->si", {"size"}},
      {"\"abc\"->si", {"size"}},
      {"dd->yea", {}},  // an integer has no year
      {"5->yea", {}},
      {"x = d ->mo", {"month"}},  // blanks before the arrow
      {"'d->ye", {}},             // inside a string nothing completes
  };
  for (const Case& c : cases) EXPECT_EQ(candidates(c.line), c.expected) << c.line;
}

// When the text does not tell the type, every type's methods are offered.
TEST_F(Completing, UnknownReceiverOffersEveryTypesMethods) {
  for (const char* line : {"unknown->yea", "d->year->yea", "d->sub(1)->yea"}) {
    Names found = candidates(line);
    EXPECT_NE(std::ranges::find(found, "year"), found.end()) << line;
  }
  Names sizes = candidates("nothing->siz");
  EXPECT_NE(std::ranges::find(sizes, "size"), sizes.end());
}

TEST_F(Completing, FirstWordsAreVariablesAndCallableNames) {
  Names from_d = candidates("d");
  for (const char* name : {"d", "dd", "date", "deserialize", "duration"}) {
    EXPECT_NE(std::ranges::find(from_d, name), from_d.end()) << name;
  }
  EXPECT_EQ(std::ranges::find(from_d, "D"), from_d.end());  // variables keep their case
  EXPECT_EQ(candidates("threadvar_s"), Names{"threadvar_set"});
  EXPECT_EQ(candidates("x = he"), Names{"help"});
  EXPECT_EQ(candidates("isa(::da"), Names{"date"});  // type names after ::
  EXPECT_EQ(candidates("12"), Names{});              // numbers are not names
}

// After "-" that starts an argument: the keyword parameters of the call's
// overloads, and the field selectors where the method takes them.
TEST_F(Completing, KeywordsInsideACall) {
  struct Case {
    std::string line;
    Names expected;
  };
  const Case cases[] = {
      {"d->add(-da", {"day", "dayOfMonth", "dayOfWeek", "dayOfWeekInMonth", "dayOfYear"}},
      {"d->add(-day=1, -ho", {"hour", "hourOfAMPM", "hourOfDay"}},
      {"d->get(-mil", {"millisecond", "millisecondsInDay"}},
      {"date(-ye", {"year"}},  // a creator's keywords
      {"date('2008', -fo", {"format"}},
      {"d->format('yyyy', -lo", {"locale"}},
      {"d->month(-", {"days", "long", "short"}},
      {"x->format('y', -lo", {"locale"}},  // an unknown receiver: every type's overloads
      {"d->add(1 -da", {"date"}},          // a minus inside an argument subtracts a name
      {"d->add(-day=1)->ye", {"year", "yearWOY"}},
  };
  for (const Case& c : cases) EXPECT_EQ(candidates(c.line), c.expected) << c.line;
}

// Inside timezone = '...' and help('...'): cut to the word the editor
// replaces, which starts after the last '/' typed.
TEST_F(Completing, ZoneIdsAndHelpTopicsInsideStrings) {
  EXPECT_EQ(candidates("d->timezone = 'Europe/Berl"), Names{"Berlin"});
  EXPECT_EQ(candidates("d->timezone='asia/toky"), Names{"Tokyo"});
  Names europe = candidates("d->timezone = 'Europe/");
  EXPECT_NE(std::ranges::find(europe, "Paris"), europe.end());
  EXPECT_EQ(candidates("d->timezone = 'Nowhere/"), Names{});
  EXPECT_EQ(candidates("help('lay"), Names{"layouts"});
  EXPECT_EQ(candidates("help('%co"), Names{"codes"});
  EXPECT_EQ(candidates("help('date->ad"), Names{"add"});
  EXPECT_EQ(candidates("x = 'Europe/Berl"), Names{});  // any other string completes nothing
}

TEST_F(Completing, StartIsWhereTheWordBegins) {
  EXPECT_EQ(shell::complete("x = d->yea", variables_).start, 7u);
  EXPECT_EQ(shell::complete("d->", variables_).start, 3u);
  EXPECT_EQ(shell::complete("", variables_).start, 0u);
}

}  // namespace
