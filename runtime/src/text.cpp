/*
 * ASCII is classified and cased by arithmetic, and only higher units go to the locale's tables.
 * The string functions apply the single-unit ones in turn, so changing case never changes a text's
 * length. compare_ignoring_case and fold_case both rest on to_lower, so two names that fold to the
 * same key in the intern table also compare as equal here. The one piece of shared state is the
 * table pointer, looked up on first use.
 */
#include "text.h"

#include <algorithm>
#include <locale>
#include <stdexcept>

#include "tivok9/tag.h"

namespace tivok9::text {
namespace {

// The C library's Unicode character tables; null when the C.UTF-8 locale is
// missing, in which case only ASCII is classified and cased.
const std::ctype<wchar_t>* unicode_tables() {
  static const std::ctype<wchar_t>* tables = []() -> const std::ctype<wchar_t>* {
    try {
      // Static, because the facet's address is good only while a locale object holds the facet. A
      // failed lookup is kept as null and not tried again.
      static const std::locale unicode("C.UTF-8");
      return &std::use_facet<std::ctype<wchar_t>>(unicode);
    } catch (const std::runtime_error&) {
      return nullptr;
    }
  }();
  return tables;
}

bool is_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

bool is_white_space(char16_t c) {
  if (c < 0x80) return c == u' ' || (c >= u'\t' && c <= u'\r');
  const auto* tables = unicode_tables();
  return tables && !is_surrogate(c) && tables->is(std::ctype_base::space, static_cast<wchar_t>(c));
}

char16_t to_lower(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
  const auto* tables = unicode_tables();
  if (!tables || is_surrogate(c)) return c;
  auto lower = static_cast<char32_t>(tables->tolower(static_cast<wchar_t>(c)));
  // A mapping that would not fit one UTF-16 unit is dropped and c kept.
  return lower < 0x10000 ? static_cast<char16_t>(lower) : c;
}

char16_t to_upper(char16_t c) {
  if (c < 0x80) return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
  const auto* tables = unicode_tables();
  if (!tables || is_surrogate(c)) return c;
  auto upper = static_cast<char32_t>(tables->toupper(static_cast<wchar_t>(c)));
  return upper < 0x10000 ? static_cast<char16_t>(upper) : c;
}

std::u16string lowercase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = to_lower(c);
  return out;
}

std::u16string uppercase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = to_upper(c);
  return out;
}

// The result is a view into the caller's text, so it must not outlive it; text of nothing but
// white space gives an empty view.
std::u16string_view trim(std::u16string_view s) {
  while (!s.empty() && is_white_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_white_space(s.back())) s.remove_suffix(1);
  return s;
}

// Order is that of the lower-case units: "Z" comes after "_", as z is 0x7A and _ is 0x5F. When the
// shared length matches, the shorter text is first, so "ab" against "ABC" gives -1.
int compare_ignoring_case(std::u16string_view a, std::u16string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = to_lower(a[i]), y = to_lower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace tivok9::text

namespace tivok9 {

std::u16string fold_case(std::u16string_view text) { return text::lowercase(text); }

}  // namespace tivok9
