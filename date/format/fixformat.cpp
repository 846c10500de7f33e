// fixformat(format::string) -> the LDML pattern for a format of the earlier
// release, whose %-codes are replaced one table row at a time.
#include <array>
#include <string>
#include <string_view>

#include "format/conversion_memory.h"
#include "module/bodies.h"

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
    {u"%%", u"%"},          {u"%_", u"%"},         {u"%D", u"MM/dd/yyyy"},
    {u"%Q", u"yyyy-MM-dd"}, {u"%q", u"yyyyMMddHHmmss"},
    {u"%r", u"hh:mm:ss a"}, {u"%T", u"HH:mm:ss"},  {u"%-D", u"M/d/yyyy"},
    {u"%-Q", u"yyyy-M-d"},  {u"%-r", u"h:m:s a"},  {u"%-T", u"H:m:s"},
    {u"%d", u"dd"},         {u"%h", u"hh"},        {u"%H", u"HH"},
    {u"%M", u"mm"},         {u"%m", u"MM"},        {u"%p", u"a"},
    {u"%S", u"ss"},         {u"%w", u"e"},         {u"%W", u"ww"},
    {u"%y", u"yy"},         {u"%Y", u"yyyy"},      {u"%z", u"Z"},
    {u"%-d", u"d"},         {u"%-h", u"h"},        {u"%-H", u"H"},
    {u"%-M", u"m"},         {u"%-m", u"M"},        {u"%-S", u"s"},
    {u"%-w", u"E"},         {u"%-W", u"w"},        {u"%-y", u"y"},
    {u"%a", u"EEE"},        {u"%A", u"EEEE"},      {u"%b", u"MMM"},
    {u"%B", u"MMMM"},
}};

// text, code, pattern -> text with every occurrence of code (exact case)
// replaced by pattern.
void replace_all(std::u16string& text, std::u16string_view code, std::u16string_view pattern) {
  for (size_t at = text.find(code); at != std::u16string::npos; at = text.find(code, at + pattern.size()))
    text.replace(at, code.size(), pattern);
}

// legacy format -> the pattern, every row applied in order
std::u16string converted(const std::u16string& legacy) {
  std::u16string pattern = legacy;
  for (const LegacyCode& row : kLegacyCodes) replace_all(pattern, row.code, row.pattern);
  return pattern;
}

}  // namespace

Value fixformat(Interp&, Frame& f) {
  const std::u16string& legacy = f.param(0).as_string();
  if (legacy.find(u'%') == std::u16string::npos) return f.param(0);
  return remembered_conversion(f.param(0), converted);
}

}  // namespace date_module::body
