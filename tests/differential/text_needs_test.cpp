// Automatic detection with the skipping of candidates that cannot read a
// text and the memory of winners, against trying every one in order: the texts of the date-text scripts and
// random texts of the characters dates are written with; and what the
// engine counts in a text.
#include <fstream>
#include <regex>
#include <sstream>

#include "differential.h"
#include "tivok9/remembered.h"

namespace tivok9::differential_test {
namespace {

class TextNeedsPaths : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  // What a script sees of the date read from the text.
  std::u16string detected(const std::u16string& input) {
    Value d = in.call_free(intern(u"date"), {text(input)});
    Value own_format = call(d, u"getformat");
    std::u16string out = own_format.is(Kind::String) ? own_format.as_string() : u"(none)";
    out += call(d, u"'clear'").truthy() ? u"|clear|" : u"|set|";
    return out + call(d, u"format", {text(u"uuuu-MM-dd HH:mm:ss.SSS XXXXX")}).as_string();
  }

  // Every text given to date() in the date-text scripts.
  static std::vector<std::u16string> script_texts() {
    std::vector<std::u16string> texts;
    const std::regex quoted(R"(date\('([^'\\]*)')");
    for (const char* name : {"date_text.tk9", "date_text_corpus.tk9"}) {
      std::ifstream file(std::string(TIVOK9_SOURCE_DIR) + "/tests/scripts/" + name);
      std::stringstream whole;
      whole << file.rdbuf();
      std::string script = whole.str();
      for (std::sregex_iterator m(script.begin(), script.end(), quoted), end; m != end; ++m)
        texts.push_back(utf16((*m)[1].str()));
    }
    return texts;
  }

  // The text with its ASCII digits replaced by others of the classes the
  // engine's memories fold them into (0, 1, 2, 3-4, 5-9).
  std::u16string same_shape(std::u16string text) {
    for (char16_t& c : text) {
      if (c == u'3' || c == u'4') c = static_cast<char16_t>(u'3' + pick(2));
      if (c >= u'5' && c <= u'9') c = static_cast<char16_t>(u'5' + pick(5));
    }
    return text;
  }

  // A text of pieces dates are written with, some of them wrong.
  std::u16string random_text() {
    static const char16_t* kPieces[] = {u"2008",
                                        u"03",
                                        u"1",
                                        u"12",
                                        u"30",
                                        u"45",
                                        u"123",
                                        u"08",
                                        u"99",
                                        u"-",
                                        u"/",
                                        u":",
                                        u".",
                                        u",",
                                        u" ",
                                        u"T",
                                        u"W",
                                        u"Z",
                                        u"+",
                                        u"PM",
                                        u"am",
                                        u"BC",
                                        u"Mar",
                                        u"March",
                                        u"Sat",
                                        u"GMT",
                                        u"CET",
                                        u"Europe/Oslo",
                                        u"x",
                                        u"\u0663",
                                        u"\u0662\u0660\u0660\u0668",
                                        u"\U0001D7D0",
                                        u"\u00e9",
                                        u"(",
                                        u")"};
    std::u16string out;
    for (size_t n = 1 + pick(8); n > 0; --n) out += kPieces[pick(std::size(kPieces))];
    return out;
  }
};

// Each text is read, then two of the same shape, which meet the winner
// remembered for it, of either stage: names of months, weekdays and eras
// and week dates among them, whose weekdays and weeks the other digits may
// make wrong.
TEST_F(TextNeedsPaths, DetectionSkippingCandidatesReadsAsTryingEveryOne) {
  std::vector<std::u16string> texts = script_texts();
  ASSERT_GT(texts.size(), 150u) << "the date-text scripts were not found";
  for (const char16_t* named : {u"Saturday, March 1, 2008", u"Sat, 01 Mar 2008 12:30", u"01-Mar-2008 12:30",
                                u"1 March 2008", u"March 31, 2008 12:30 PM", u"2008-W09-6", u"2008W096",
                                u"2008-061", u"AD 2008-03-01", u"Mar 1 2008 12:30:45"})
    texts.push_back(named);
  for (int i = 0; i < 300; ++i) texts.push_back(random_text());
  for (const std::u16string& input : texts) {
    std::u16string shaped = same_shape(input), shaped_again = same_shape(input);
    auto [plain, fast] = both_ways(
        [&] { return detected(input) + u"\n" + detected(shaped) + u"\n" + detected(shaped_again); });
    ASSERT_EQ(utf8(plain), utf8(fast)) << "date('" << utf8(input) << "'), then date('" << utf8(shaped)
                                       << "') and date('" << utf8(shaped_again) << "')";
  }
}

// Digits of any script, those beyond the first plane too, count; a letter is
// one of ASCII or any character beyond it.
TEST_F(TextNeedsPaths, TheTextHoldsWhatItsDigitsNumbersAndLettersGive) {
  struct Case {
    const char16_t* text;
    TextNeeds needs;
    bool may;
  };
  const Case cases[] = {
      {u"2008-03-01", {8, 3, false}, true},
      {u"2008-03-01", {9, 3, false}, false},
      {u"2008-03-01", {8, 4, false}, false},
      {u"2008-03-01", {1, 1, true}, false},
      {u"1 Mar", {1, 1, true}, true},
      {u"\u0662\u0660\u0660\u0668 \u00e9", {4, 1, true}, true},
      {u"\U0001D7D0\U0001D7D0:1", {3, 2, false}, true},
      {u"\U0001D7D0\U0001D7D0:1", {4, 2, false}, false},
      {u"", {0, 0, false}, true},
  };
  for (const Case& c : cases) {
    auto [plain, fast] = both_ways([&] { return may_hold(c.text, c.needs); });
    EXPECT_EQ(fast, c.may) << utf8(c.text);
    EXPECT_TRUE(plain) << utf8(c.text) << ": with the shortcuts off every candidate is tried";
  }
}

}  // namespace
}  // namespace tivok9::differential_test
