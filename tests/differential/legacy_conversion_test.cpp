// fixformat converts in one walk over the text: the result is the one that
// replacing every occurrence of each code, row after row, gives.
#include <unistd.h>

#include <fstream>
#include <random>

#include "differential.h"

namespace tivok9::differential_test {
namespace {

// AddressSanitizer keeps freed blocks aside, so the resident size there
// says nothing of what the program holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHoldsFreedMemory = true;
#else
constexpr bool kSanitizerHoldsFreedMemory = false;
#endif

// The rows of codes and patterns, in order.
constexpr std::pair<std::u16string_view, std::u16string_view> kRows[] = {
    {u"%%", u"%"},
    {u"%_", u"%"},
    {u"%D", u"MM/dd/yyyy"},
    {u"%Q", u"yyyy-MM-dd"},
    {u"%q", u"yyyyMMddHHmmss"},
    {u"%r", u"hh:mm:ss a"},
    {u"%T", u"HH:mm:ss"},
    {u"%-D", u"M/d/yyyy"},
    {u"%-Q", u"yyyy-M-d"},
    {u"%-r", u"h:m:s a"},
    {u"%-T", u"H:m:s"},
    {u"%d", u"dd"},
    {u"%h", u"hh"},
    {u"%H", u"HH"},
    {u"%M", u"mm"},
    {u"%m", u"MM"},
    {u"%p", u"a"},
    {u"%S", u"ss"},
    {u"%w", u"e"},
    {u"%W", u"ww"},
    {u"%y", u"yy"},
    {u"%Y", u"yyyy"},
    {u"%z", u"Z"},
    {u"%-d", u"d"},
    {u"%-h", u"h"},
    {u"%-H", u"H"},
    {u"%-M", u"m"},
    {u"%-m", u"M"},
    {u"%-S", u"s"},
    {u"%-w", u"E"},
    {u"%-W", u"w"},
    {u"%-y", u"y"},
    {u"%a", u"EEE"},
    {u"%A", u"EEEE"},
    {u"%b", u"MMM"},
    {u"%B", u"MMMM"},
};

// Row after row, each replacing every occurrence in what the rows before left.
std::u16string row_by_row(std::u16string text) {
  for (auto [code, pattern] : kRows) {
    std::u16string out;
    for (size_t at = 0; at < text.size();) {
      if (text.compare(at, code.size(), code) == 0) {
        out += pattern;
        at += code.size();
      } else {
        out += text[at++];
      }
    }
    text = std::move(out);
  }
  return text;
}

class LegacyConversion : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }
  std::u16string fixformat(const std::u16string& legacy) {
    return call(date, u"fixformat", {text(legacy)}).as_string();
  }
  Value date = in.call_free(intern(u"date"), {Value::integer(0)});
};

TEST_F(LegacyConversion, OneWalkGivesWhatTheRowsGiveInTurn) {
  // Percent signs, dashes and underscores next to code letters, where one
  // row's pattern can complete another row's code.
  const std::u16string alphabet = u"%%%%-_dDmMyYhHsSwWqQrTpzaAbB x'";
  std::mt19937 random(20080331);
  std::uniform_int_distribution<size_t> letter(0, alphabet.size() - 1), length(1, 12);
  for (int i = 0; i < 200000; ++i) {
    std::u16string legacy;
    for (size_t n = length(random); n > 0; --n) legacy += alphabet[letter(random)];
    legacy += u'%';  // never passed unchanged
    ASSERT_EQ(fixformat(legacy), row_by_row(legacy)) << utf8(legacy);
  }
  for (const char16_t* legacy : {u"%-%d", u"%%%M", u"%%%%%d", u"%-%-d", u"%_%_d", u"%%_d", u"%-%-%-%m"})
    EXPECT_EQ(fixformat(legacy), row_by_row(legacy)) << utf8(legacy);
}

TEST_F(LegacyConversion, LongFormatsConvertWhole) {
  std::u16string percents, days, expected_days;
  for (int i = 0; i < 1000000; ++i) percents += u"%%";
  for (int i = 0; i < 300000; ++i) days += u"%%d", expected_days += u"dd";
  EXPECT_EQ(fixformat(percents), std::u16string(1000000, u'%'));
  EXPECT_EQ(fixformat(days), expected_days);
}

// The conversions remembered are bounded by their bytes: distinct long
// formats, one after another, leave the process about as large as it was.
TEST_F(LegacyConversion, LongFormatsAreNotKept) {
  auto resident_bytes = [] {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
  };
  if (kSanitizerHoldsFreedMemory) GTEST_SKIP() << "the sanitizer keeps freed memory resident";
  size_t before = resident_bytes();
  for (int i = 0; i < 250; ++i) {  // fewer than the 256 formats kept before
    std::u16string legacy = std::u16string(200000, u'a') + utf16(std::to_string(i)) + u"%Y";
    ASSERT_EQ(fixformat(legacy).size(), legacy.size() + 2);
  }
  EXPECT_LT(resident_bytes() - before, size_t{48} << 20);
}

}  // namespace
}  // namespace tivok9::differential_test
