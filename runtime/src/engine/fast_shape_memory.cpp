#include "engine/fast_shape_memory.h"

#include <unordered_set>

namespace tivok9::engine {

namespace {

constexpr size_t kMostShapes = 4096;
// Longer texts are rare in detection and would only fill the memory.
constexpr size_t kLongestText = 64;
// Numbers of up to five digits never bring the parse rules' range checks
// into play once a pattern sets the year (see text_parse).
constexpr size_t kSmallDigits = 5;

bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_ascii_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A year, numbers that ICU reads without names (no fraction of a second,
// whose digits the rules count), the AM/PM marker, which ICU matches as text
// only, and literals.
bool qualifies(std::u16string_view pattern) {
  bool quoted = false;
  bool year = false;
  for (size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted || !is_ascii_letter(c)) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < pattern.size() && pattern[end] == c) ++end;
    size_t width = end - i;
    if (std::u16string_view(u"yMdHhmsa").find(c) == std::u16string_view::npos) return false;
    if (width > kSmallDigits || (c == u'M' && width > 2) || (c == u'a' && width > 3)) return false;
    year |= c == u'y';
    i = end;
  }
  return year;
}

// The digit classes that decide everything a value decides: ICU refuses an
// hour above 24, and whether a run of digits is one is told by its zeros,
// its length and these classes (0 | 1 | 2 | 3-4 | 5-9).
char16_t digit_class(char16_t c) {
  if (c <= u'2') return c;
  return c <= u'4' ? u'3' : u'5';
}

bool digit_runs_are_small(std::u16string_view text) {
  size_t run = 0;
  for (char16_t c : text) {
    run = is_ascii_digit(c) ? run + 1 : 0;
    if (run > kSmallDigits) return false;
  }
  return true;
}

// ICU reads any Unicode digit as a number, so only ASCII digits fold, and
// only in texts of small numbers; any other text is its own shape. The key
// is built in this thread's buffer, which a lookup then only reads.
const std::u16string& shape_key(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  bool fold = digit_runs_are_small(text);
  thread_local std::u16string key;
  key.clear();
  for (char16_t c : text) key += fold && is_ascii_digit(c) ? digit_class(c) : c;
  key += u'\x1f';
  key += pattern;
  key += u'\x1f';
  for (char c : locale_id) key += static_cast<char16_t>(static_cast<unsigned char>(c));
  return key;
}

bool usable(std::u16string_view text, std::u16string_view pattern) {
  return text.size() <= kLongestText && qualifies(pattern);
}

std::unordered_set<std::u16string>& memory() {
  thread_local std::unordered_set<std::u16string> shapes;
  return shapes;
}

}  // namespace

bool known_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  if (!usable(text, pattern)) return false;
  return memory().contains(shape_key(text, pattern, locale_id));
}

void remember_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  if (!usable(text, pattern)) return;
  auto& shapes = memory();
  if (shapes.size() >= kMostShapes) shapes.clear();
  shapes.insert(shape_key(text, pattern, locale_id));
}

}  // namespace tivok9::engine
