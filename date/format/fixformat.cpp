// fixformat(format::string) -> the LDML pattern for a format of the earlier
// release: what replacing its %-codes one table row at a time gives, worked
// out in a walk over the text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "module/bodies.h"
#include "tivok9/remembered.h"

namespace date_module::body {

namespace {

struct LegacyCode {
  std::u16string_view code;
  std::u16string_view pattern;
};

// Order matters: "%%" and "%_" collapse to "%" first so that the rows after
// them read the code that follows; the whole-date and whole-time codes come
// before the single letters they would otherwise be split into. No pattern
// holds a "%", so a replacement never makes a new code.
constexpr std::array<LegacyCode, 36> kLegacyCodes{{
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
}};

// Rows 1 and 2 in one walk: row 1 leaves (k + 1) / 2 signs of a run of k
// percent signs, and row 2 then drops one underscore after the run.
std::u16string collapsed_percents(const std::u16string& legacy) {
  std::u16string text;
  text.reserve(legacy.size());
  for (size_t at = 0; at < legacy.size();) {
    if (legacy[at] != u'%') {
      text += legacy[at++];
      continue;
    }
    size_t run_end = std::min(legacy.find_first_not_of(u'%', at), legacy.size());
    text.append((run_end - at + 1) / 2, u'%');
    at = run_end + (run_end < legacy.size() && legacy[run_end] == u'_' ? 1 : 0);
  }
  return text;
}

// The later rows, each of which would replace every occurrence in the text
// the rows before it left, in one walk from the end. A code's first "%" is
// never made nor removed by another row, but what follows it can be a
// pattern written in place of a later "%": the code of row r reads that
// pattern only when its row came before r ("%-%d" becomes "%-dd" at row
// "%d", then "dd" at row "%-d"). So, walking back, each "%" takes the first
// row whose code reads the text after it, as the rows before that row left it.
std::u16string replaced_codes(const std::u16string& text) {
  constexpr size_t kFirstCodeRow = 2;
  constexpr uint8_t kOriginal = 0;
  std::u16string reversed;     // the converted text from the end, built backwards
  std::vector<uint8_t> since;  // the row each character was written by, kOriginal for the text's own
  reversed.reserve(text.size());
  since.reserve(text.size());
  // The code's characters after its "%" are those after the position, as row r sees them.
  auto reads = [&](std::u16string_view code, size_t row) {
    if (code.size() - 1 > reversed.size()) return false;
    for (size_t i = 1; i < code.size(); ++i) {
      size_t back = reversed.size() - i;
      if (reversed[back] != code[i] || (since[back] != kOriginal && since[back] >= row)) return false;
    }
    return true;
  };
  for (size_t at = text.size(); at-- > 0;) {
    size_t row = kFirstCodeRow;
    if (text[at] == u'%')
      while (row < kLegacyCodes.size() && !reads(kLegacyCodes[row].code, row)) ++row;
    if (text[at] != u'%' || row == kLegacyCodes.size()) {
      reversed += text[at];
      since.push_back(kOriginal);
      continue;
    }
    const LegacyCode& replaced = kLegacyCodes[row];
    reversed.resize(reversed.size() - (replaced.code.size() - 1));
    since.resize(reversed.size());
    reversed.append(replaced.pattern.rbegin(), replaced.pattern.rend());
    since.resize(reversed.size(), static_cast<uint8_t>(row));
  }
  return {reversed.rbegin(), reversed.rend()};
}

// legacy format -> the pattern, every row applied in order
std::u16string converted(const std::u16string& legacy) { return replaced_codes(collapsed_percents(legacy)); }

}  // namespace

Value fixformat(Interp&, Frame& f) {
  const std::u16string& legacy = f.param(0).as_string();
  if (legacy.find(u'%') == std::u16string::npos) return f.param(0);
  return tivok9::remembered_conversion(f.param(0), converted);
}

}  // namespace date_module::body
