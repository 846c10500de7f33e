// Shortcut: whether a text may hold what a candidate's reading needs
// (tivok9/remembered.h), so that detection skips at once the candidates
// that cannot read it; with the shortcuts off every candidate is tried.
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/fast_paths.h"
#include "tivok9/remembered.h"

namespace tivok9 {

bool may_hold(std::u16string_view text, const TextNeeds& needs) {
  if (!engine::fast_paths_enabled()) return true;
  size_t digits = 0, numbers = 0;
  bool word = false, in_number = false;
  for (size_t i = 0; i < text.size();) {
    char16_t unit = text[i];
    word |= unit >= 0x80 || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    bool digit = u_isdigit(c);
    digits += digit;
    numbers += digit && !in_number;
    in_number = digit;
  }
  return digits >= needs.digits && numbers >= needs.numbers && (word || !needs.word);
}

}  // namespace tivok9
