#include "tivok9/text_shape.h"

namespace tivok9 {

namespace {

constexpr size_t kSmallDigits = 5;

bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_ascii_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The classes decide everything a value decides for these fields: ICU
// refuses an hour above 24, and whether a run of digits is one is told by
// its zeros, its length and these classes. ICU reads any Unicode digit as a
// number too, so only ASCII digits fold.
char16_t digit_class(char16_t c) {
  if (c <= u'2') return c;
  return c <= u'4' ? u'3' : u'5';
}

}  // namespace

// ICU matches the AM/PM marker as text only; the numbers it reads for these
// letters are stored as read unless they exceed five digits.
bool shape_qualifies(std::u16string_view pattern) {
  bool quoted = false;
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
    i = end;
  }
  return true;
}

bool shape_folds_digits(std::u16string_view text) {
  size_t run = 0;
  for (char16_t c : text) {
    run = is_ascii_digit(c) ? run + 1 : 0;
    if (run > kSmallDigits) return false;
  }
  return true;
}

void append_text_shape(std::u16string& key, std::u16string_view text) {
  bool fold = shape_folds_digits(text);
  for (char16_t c : text) key += fold && is_ascii_digit(c) ? digit_class(c) : c;
}

}  // namespace tivok9
