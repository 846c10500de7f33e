// A saved date reads back under any default locale: the text is written and
// read in ASCII digits and one fixed locale, whichever locale saved it.
#include <gtest/gtest.h>

#include <string>

#include "date_calls.h"

namespace stress {
namespace {

// Locales whose digits are not ASCII, or whose calendar is not Gregorian.
constexpr const char* kLocales[] = {"zh@numbers=hanidec", "ar_EG", "fa_IR", "th_TH",
                                    "ja_JP@calendar=japanese"};

class SavedText : public ::testing::Test {
 protected:
  void TearDown() override { tivok9::set_default_locale("en_US"); }

  std::u16string saved(const Value& d) { return calls.free(u"serialize", {d}).as_string(); }
  Value restored(const std::u16string& text) { return calls.free(u"deserialize", {DateCalls::str(text)}); }

  DateCalls calls;
};

TEST_F(SavedText, IsTheSameAndReadsBackUnderEveryDefaultLocale) {
  Value d = calls.date({DateCalls::str(u"2008-03-31 14:05:09")});
  const std::u16string expected = u"date{\"str\"=\"2008-03-31 14:05:09\"}";
  for (const char* saving : kLocales) {
    tivok9::set_default_locale(saving);
    std::u16string text = saved(d);
    EXPECT_EQ(text, expected) << "saved under " << saving;
    for (const char* reading : kLocales) {
      tivok9::set_default_locale(reading);
      Value back = restored(text);
      tivok9::set_default_locale("en_US");
      EXPECT_EQ(calls.format(back, u"yyyy-MM-dd HH:mm:ss"), u"2008-03-31 14:05:09")
          << "saved under " << saving << ", read under " << reading;
    }
  }
}

}  // namespace
}  // namespace stress
