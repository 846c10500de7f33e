// Interned tags and the UTF conversions.
#include <gtest/gtest.h>

#include <thread>

#include "tivok9/failure.h"
#include "tivok9/tag.h"

namespace tivok9 {
namespace {

// These tests check that names differing only in case share one tag, also across threads, and that
// text converts between UTF-8 and UTF-16 with malformed parts replaced. Tags are compared as
// pointers, so two equal names must yield the same address. The tag shows the spelling interned
// first, so this test needs a name no earlier code has interned in another case.
TEST(Tags, EqualWithoutCaseAndKeepTheFirstSpelling) {
  Tag first = intern(u"t_DayOfMonth");
  EXPECT_EQ(intern(u"T_DAYOFMONTH"), first);
  EXPECT_EQ(intern(u"t_dayofmonth"), first);
  EXPECT_EQ(first->name(), u"t_DayOfMonth");
  EXPECT_EQ(first->folded(), u"t_dayofmonth");
  EXPECT_NE(intern(u"t_dayofmonth "), first) << "only letter case is ignored";
  EXPECT_NE(intern(u"'t_day'"), intern(u"t_day"));
}

TEST(Tags, FoldingCoversLettersBeyondAscii) {
  // Folding maps one character to one: ß is not expanded, and the last Σ becomes σ, not the
  // word-final form.
  EXPECT_EQ(fold_case(u"ÉTÉ Straße ΣΑΣ"), u"été straße σασ");
  EXPECT_EQ(intern(u"t_Été"), intern(u"t_éTÉ"));
  EXPECT_EQ(fold_case(u"A\xD83D\xDE00Z"), u"a\xD83D\xDE00z") << "surrogates pass through";
}

TEST(Tags, InterningFromManyThreadsGivesOneTagPerName) {
  constexpr int kThreads = 8;
  // The outer vector gets its full size before the threads start, and each thread appends only to
  // its own entry, so no lock is needed.
  std::vector<std::vector<Tag>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      for (int n = 0; n < 500; ++n) {
        std::u16string name = u"t_thread_" + utf16(std::to_string(n));
        seen[i].push_back(intern(i % 2 ? fold_case(name) : name));
      }
    });
  for (auto& th : threads) th.join();
  for (int i = 1; i < kThreads; ++i) EXPECT_EQ(seen[i], seen[0]);
}

TEST(Utf, RoundTripsAndReplacesMalformedInput) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  EXPECT_EQ(utf16(text), u"aé€\xD83D\xDE00");
  EXPECT_EQ(utf8(utf16(text)), text);
  struct Case { std::string utf8; std::u16string utf16; };
  // The number of U+FFFD depends on the fault: a sequence cut short or an encoded surrogate gives
  // one, while bytes that cannot begin a sequence give one each, so F5 80 80 80 gives four.
  const Case malformed[] = {
      {"\xC3", u"\xFFFD"},                  // truncated
      {"\xC0\xAF", u"\xFFFD\xFFFD"},        // overlong lead, stray continuation
      {"\xED\xA0\x80", u"\xFFFD"},          // an encoded surrogate
      {"\xF5\x80\x80\x80x", u"\xFFFD\xFFFD\xFFFD\xFFFDx"},  // beyond U+10FFFF
      {"\xE2\x82x", u"\xFFFDx"},            // sequence cut by an ASCII byte
  };
  for (const Case& c : malformed) EXPECT_EQ(utf16(c.utf8), c.utf16);
  EXPECT_EQ(utf8(u"\xD800x\xDC00"), "\xEF\xBF\xBDx\xEF\xBF\xBD") << "lone surrogates";
}

TEST(Utf, KeepingSurrogatesPassesThemAndStillReplacesTheRest) {
  // ED A0 80 and ED BF BF are the three-byte forms of D800 and DFFF, which utf16 would replace.
  EXPECT_EQ(utf16_keeping_surrogates("\xED\xA0\x80x\xED\xBF\xBF"), u"\xD800x\xDFFF");
  EXPECT_EQ(utf16_keeping_surrogates("\xC0\xAF\xC3"), u"\xFFFD\xFFFD\xFFFD");
  EXPECT_EQ(utf16_keeping_surrogates("\xF0\x9F\x98\x80"), u"\xD83D\xDE00");
}

TEST(Failures, CarryCodeMessageAndUtf8Text) {
  Failure f(-7, u"été");
  EXPECT_EQ(f.code(), -7);
  EXPECT_EQ(f.message(), u"été");
  EXPECT_STREQ(f.what(), "\xC3\xA9t\xC3\xA9");
  EXPECT_THROW(fail(1, u"x"), Failure);
}

}  // namespace
}  // namespace tivok9
