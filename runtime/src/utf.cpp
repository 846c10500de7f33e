// UTF-8 <-> UTF-16. Malformed input becomes U+FFFD so that messages and file
// names always convert.
#include <cstdint>

#include "tivok9/failure.h"

namespace tivok9 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; overlong forms,
// truncated sequences and (unless kept) surrogates give U+FFFD.
char32_t decode_utf8(std::string_view text, size_t& i, bool keep_surrogates) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only values past 0x10FFFF.
  // These and stray continuation bytes cost one byte and give one replacement each.
  if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
  else if (lead >= 0xE0 && lead <= 0xEF) extra = 2;
  else if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
  else return kReplacement;
  // Keeps the lead's payload bits: five, four or three for one, two or three extra bytes. For E2
  // 82 AC that is 2, then 0x82, then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it: E2 41
    // gives U+FFFD and then A.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // The least value that needs each number of extra bytes. E0 80 80 decodes to 0, below 0x800, so
  // all three bytes become one U+FFFD.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (surrogate && !keep_surrogates)) return kReplacement;
  return cp;
}

// Does not check cp: a surrogate would be written as three bytes, so callers replace lone ones
// first.
void encode_utf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string to_utf16(std::string_view utf8, bool keep_surrogates) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = decode_utf8(utf8, i, keep_surrogates);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // Splits the remaining 20 bits in two halves of ten: 0x1F600 leaves 0xF600, giving 0xD83D
      // and 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

}  // namespace

std::u16string utf16(std::string_view utf8) { return to_utf16(utf8, false); }

// Not always undone by utf8(), which turns a lone surrogate into U+FFFD and joins a pair into one
// four-byte sequence.
std::u16string utf16_keeping_surrogates(std::string_view utf8) { return to_utf16(utf8, true); }

std::string utf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char16_t c = utf16[i];
    if (is_high_surrogate(c) && i + 1 < utf16.size() && is_low_surrogate(utf16[i + 1])) {
      // The ++i here takes the low half, so that the loop's own step moves past the whole pair.
      encode_utf8(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(utf16[++i]) - 0xDC00), out);
    } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
      encode_utf8(kReplacement, out);
    } else {
      encode_utf8(c, out);
    }
  }
  return out;
}

}  // namespace tivok9
