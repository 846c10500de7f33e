// Shortcut: numeric patterns formatted and read in place (see fast_numeric.h).
#include "engine/fast_numeric.h"

#include <unicode/udat.h>
#include <unicode/unum.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/fast_fields.h"
#include "engine/formatters.h"
#include "engine/held_state.h"
#include "engine/memo.h"
#include "engine/moment_range.h"
#include "engine/pattern_key.h"

namespace tivok9::engine {

namespace {

// Up to nine digits a field always fits the int32 ICU reads it into.
constexpr int32_t kMostDigits = 9;
// The parse rules look closer at numbers from this size on (see text_parse).
constexpr int32_t kSmallNumber = 100000;
constexpr size_t kSmallDigits = 5;
constexpr size_t kMostFields = 24;
constexpr size_t kMostPatternBytes = size_t{1} << 20;
// A compiled pattern and its key: the pattern's text twice in UTF-16 (the
// key and the literals), its tokens, and the map's own node.
constexpr size_t kPatternBytes = 512;
constexpr size_t kPatternBytesPerChar = 4;

struct Token {
  enum class Kind : uint8_t { Literal, Number, Marker };
  Kind kind = Kind::Literal;
  char16_t letter = 0;
  int32_t width = 0;
  UCalendarDateFields field = UCAL_FIELD_COUNT;
  std::u16string literal;
};

bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_ascii_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The field a numeric letter stands for; UCAL_FIELD_COUNT for any other.
UCalendarDateFields numeric_field(char16_t letter, int32_t width) {
  switch (letter) {
    case u'y':
      return UCAL_YEAR;
    case u'M':
      return width <= 2 ? UCAL_MONTH : UCAL_FIELD_COUNT;  // MMM and longer are names
    case u'd':
      return UCAL_DATE;
    case u'H':
      return UCAL_HOUR_OF_DAY;
    case u'h':
      return UCAL_HOUR;
    case u'm':
      return UCAL_MINUTE;
    case u's':
      return UCAL_SECOND;
    case u'S':
      return UCAL_MILLISECOND;
    default:
      return UCAL_FIELD_COUNT;
  }
}

void append_literal(std::vector<Token>& tokens, char16_t c) {
  if (tokens.empty() || tokens.back().kind != Token::Kind::Literal) tokens.push_back({});
  tokens.back().literal += c;
}

// The pattern's tokens under ICU's quoting rules ('' is a quote, a single
// quote opens or closes literal text), or nullopt for a letter the fast path
// does not write.
std::optional<std::vector<Token>> tokenize(std::u16string_view pattern) {
  std::vector<Token> tokens;
  size_t fields = 0;
  bool quoted = false;
  for (size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (c == u'\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
        append_literal(tokens, u'\'');
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      continue;
    }
    if (quoted || !is_ascii_letter(c)) {
      append_literal(tokens, c);
      ++i;
      continue;
    }
    size_t end = i;
    while (end < pattern.size() && pattern[end] == c) ++end;
    auto width = static_cast<int32_t>(end - i);
    if (++fields > kMostFields || width > kMostDigits) return std::nullopt;
    if (c == u'a') {
      if (width > 3) return std::nullopt;  // the wide and narrow markers
      tokens.push_back({Token::Kind::Marker, c, width, UCAL_AM_PM, {}});
    } else {
      UCalendarDateFields field = numeric_field(c, width);
      if (field == UCAL_FIELD_COUNT) return std::nullopt;
      tokens.push_back({Token::Kind::Number, c, width, field, {}});
    }
    i = end;
  }
  if (quoted) return std::nullopt;  // ICU refuses an unclosed quote
  return tokens;
}

bool has_text(const UNumberFormat* numbers, UNumberFormatTextAttribute attribute) {
  UChar text[8];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = unum_getTextAttribute(numbers, attribute, text, 8, &status);
  return U_FAILURE(status) || length > 0;
}

// Plain ASCII numbers: the ten digits, no sign or suffix around them.
bool writes_plain_numbers(const UNumberFormat* numbers) {
  if (numbers == nullptr) return false;
  if (has_text(numbers, UNUM_POSITIVE_PREFIX) || has_text(numbers, UNUM_POSITIVE_SUFFIX)) return false;
  static constexpr UNumberFormatSymbol kDigits[] = {
      UNUM_ZERO_DIGIT_SYMBOL,  UNUM_ONE_DIGIT_SYMBOL,  UNUM_TWO_DIGIT_SYMBOL, UNUM_THREE_DIGIT_SYMBOL,
      UNUM_FOUR_DIGIT_SYMBOL,  UNUM_FIVE_DIGIT_SYMBOL, UNUM_SIX_DIGIT_SYMBOL, UNUM_SEVEN_DIGIT_SYMBOL,
      UNUM_EIGHT_DIGIT_SYMBOL, UNUM_NINE_DIGIT_SYMBOL,
  };
  for (int digit = 0; digit < 10; ++digit) {
    UChar symbol[8];
    UErrorCode status = U_ZERO_ERROR;  // an algorithmic numbering system has no digit symbols: a failure
    int32_t length = unum_getSymbol(numbers, kDigits[digit], symbol, 8, &status);
    if (U_FAILURE(status) || length != 1 || symbol[0] != u'0' + digit) return false;
  }
  return true;
}

std::optional<std::u16string> marker(const UDateFormat* format, int32_t index) {
  UChar text[32];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = udat_getSymbols(format, UDAT_AM_PMS, index, text, 32, &status);
  if (U_FAILURE(status) || length <= 0 || length >= 32) return std::nullopt;
  return std::u16string(text, static_cast<size_t>(length));
}

bool is_gregorian(const UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  const char* type = ucal_getType(calendar, &status);
  return U_SUCCESS(status) && type != nullptr && std::strcmp(type, "gregorian") == 0;
}

// A calendar the numeric reader writes into as ICU's parse would: lenient
// (a strict one refuses a skipped wall time or a field out of its range in
// ways the reader does not follow) and with no field write pending (ICU
// resolves the text's fields together with those, and may refuse them).
bool reads_like_icu(const UCalendar* calendar) {
  if (!ucal_getAttribute(calendar, UCAL_LENIENT)) return false;
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i)
    if (HeldState::is_written(calendar, static_cast<UCalendarDateFields>(i))) return false;
  return true;
}

// ICU's zero padding: at least `width` digits, written at `out`; returns
// the end of what it wrote. Two digits at a time, from a table.
char16_t* write_padded(char16_t* out, int32_t value, int32_t width) {
  static constexpr auto kPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int32_t n = 0; n < 100; ++n) {
      pairs[static_cast<size_t>(2 * n)] = static_cast<char16_t>(u'0' + n / 10);
      pairs[static_cast<size_t>(2 * n + 1)] = static_cast<char16_t>(u'0' + n % 10);
    }
    return pairs;
  }();
  if (value < 100 && width <= 2) {  // most fields: one pair, or a single digit
    if (value < 10 && width < 2) {
      *out++ = static_cast<char16_t>(u'0' + value);
      return out;
    }
    const char16_t* pair = &kPairs[static_cast<size_t>(2 * value)];
    *out++ = pair[0];
    *out++ = pair[1];
    return out;
  }
  static constexpr int32_t kPowersOfTen[] = {10,      100,      1000,      10000,     100000,
                                             1000000, 10000000, 100000000, 1000000000};
  int32_t digits = 1;
  while (digits < 10 && value >= kPowersOfTen[digits - 1]) ++digits;
  if (width > digits) out = std::fill_n(out, width - digits, u'0');
  char16_t* end = out + digits;
  char16_t* at = end;
  for (; value >= 10; value /= 100) {
    const char16_t* pair = &kPairs[static_cast<size_t>(2 * (value % 100))];
    *--at = pair[1];
    *--at = pair[0];
  }
  if (at > out) *--at = static_cast<char16_t>(u'0' + value);
  return end;
}

int32_t power_of_ten(int32_t exponent) {
  int32_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

// A field value as ICU writes it for the letter, at `out`: at most the
// token's width or ten characters, whichever is more.
char16_t* write_number(char16_t* out, const Token& token, int32_t value) {
  switch (token.letter) {
    case u'y':
      if (token.width == 2) return write_padded(out, value % 100, 2);  // the last two digits
      return write_padded(out, value, token.width);
    case u'M':
      return write_padded(out, value + 1, token.width);
    case u'h':
      return write_padded(out, value == 0 ? 12 : value, token.width);
    case u'S':  // a fraction of the second, left-justified
      if (token.width < 3) return write_padded(out, value / power_of_ten(3 - token.width), token.width);
      out = write_padded(out, value, 3);
      return std::fill_n(out, token.width - 3, u'0');
    default:
      return write_padded(out, value, token.width);
  }
}

size_t longest_number(const Token& token) { return static_cast<size_t>(std::max<int32_t>(token.width, 10)); }

// ICU refuses an hour above 24 however lenient it is otherwise.
bool accepts(const Token& token, int32_t value) {
  return !(token.letter == u'H' || token.letter == u'h') || value <= 24;
}

// Values that every date allows; the rest (a 29th to 31st day, the year 0,
// and values beyond a field's range, which the parse rules refuse) are left
// to ICU.
bool surely_in_range(const FieldWrite& write) {
  switch (write.field) {
    case UCAL_YEAR:
      return write.value >= 1;
    case UCAL_MONTH:
      return write.value >= 0 && write.value <= 11;
    case UCAL_DATE:
      return write.value >= 1 && write.value <= 28;
    case UCAL_HOUR_OF_DAY:
      return write.value >= 0 && write.value <= 23;
    case UCAL_HOUR:
      return write.value >= 0 && write.value <= 11;
    case UCAL_MINUTE:
    case UCAL_SECOND:
      return write.value >= 0 && write.value <= 59;
    case UCAL_MILLISECOND:
      return write.value >= 0 && write.value <= 999;
    default:
      return true;
  }
}

// The value ICU's parse writes for the digits it read.
int32_t parsed_value(const Token& token, int32_t value, int32_t digits) {
  switch (token.letter) {
    case u'M':
      return value - 1;
    case u'h':
      return value == 12 ? 0 : value;  // 12 o'clock is hour 0 of its half
    case u'S':
      return digits < 3 ? value * power_of_ten(3 - digits) : value / power_of_ten(digits - 3);
    default:
      return value;
  }
}

size_t ascii_digits_at(std::u16string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && is_ascii_digit(text[end])) ++end;
  return end - pos;
}

int32_t number_at(std::u16string_view text, size_t pos, size_t digits) {
  int32_t value = 0;
  for (size_t i = pos; i < pos + digits; ++i) value = value * 10 + (text[i] - u'0');
  return value;
}

// Whether ICU's number reader surely stops before this character: ASCII that
// is no digit, decimal or grouping mark, exponent, percent sign or quote.
bool ends_number(char16_t c) {
  if (c >= 0x80 || is_ascii_digit(c)) return false;
  return std::u16string_view(u".,Ee%'").find(c) == std::u16string_view::npos;
}

}  // namespace

class NumericPattern {
 public:
  std::vector<Token> tokens;
  std::array<std::u16string, 2> markers;  // the first half of the day, then the second
  bool parses = true;                     // ICU picks the century of a short year from the clock: left to ICU
  bool sets_year = false;
  size_t longest_text = 0;  // what a formatted text can take at most
};

namespace {

std::unique_ptr<NumericPattern> compile(std::u16string_view pattern, const std::string& locale_id) {
  std::optional<std::vector<Token>> tokens = tokenize(pattern);
  if (!tokens) return nullptr;
  std::shared_ptr<const Formatter> formatter = formatter_for(pattern, locale_id);
  const UDateFormat* format = formatter->format.get();
  auto compiled = std::make_unique<NumericPattern>();
  for (const Token& token : *tokens) {
    if (token.kind == Token::Kind::Number) {
      if (!writes_plain_numbers(udat_getNumberFormatForField(format, token.letter))) return nullptr;
      if (token.letter == u'y' && token.width < 3) compiled->parses = false;
      if (token.letter == u'y') compiled->sets_year = true;
    }
    if (token.kind == Token::Kind::Marker) {
      for (int32_t half = 0; half < 2; ++half) {
        std::optional<std::u16string> text = marker(format, half);
        if (!text) return nullptr;
        compiled->markers[static_cast<size_t>(half)] = *text;
      }
      const auto& [am, pm] = compiled->markers;
      if (am.starts_with(pm) || pm.starts_with(am)) compiled->parses = false;  // ICU takes the longer one
    }
  }
  for (const Token& token : *tokens) {
    switch (token.kind) {
      case Token::Kind::Literal:
        compiled->longest_text += token.literal.size();
        break;
      case Token::Kind::Number:
        compiled->longest_text += longest_number(token);
        break;
      case Token::Kind::Marker:
        compiled->longest_text += std::max(compiled->markers[0].size(), compiled->markers[1].size());
        break;
    }
  }
  compiled->tokens = std::move(*tokens);
  return compiled;
}

}  // namespace

const NumericPattern* numeric_pattern_for(std::u16string_view pattern, const std::string& locale_id) {
  // Null entries remember the patterns left to ICU. The few found last are
  // compared first: a script reads and writes a few layouts again and again.
  thread_local BoundedMemo<PatternKey, std::unique_ptr<NumericPattern>, PatternKeyHash, SamePattern, 4> memo(
      kMostPatternBytes);
  size_t bytes = kPatternBytes + kPatternBytesPerChar * pattern.size() + locale_id.size();
  if (!memo.admits(bytes)) return nullptr;  // left to ICU
  if (const auto* found = memo.find(PatternView{pattern, locale_id})) return found->get();
  return memo.keep({std::u16string(pattern), locale_id}, compile(pattern, locale_id), bytes).get();
}

namespace {

// The pattern written with the fields `value` gives, or nullopt where a value
// is one the fast path does not write.
template <class FieldValue>
std::optional<std::u16string> written(const NumericPattern& pattern, FieldValue value) {
  constexpr size_t kRoomOnStack = 128;
  std::array<char16_t, kRoomOnStack> on_stack;
  std::u16string on_heap(pattern.longest_text > kRoomOnStack ? pattern.longest_text : 0, u'\0');
  char16_t* begin = on_heap.empty() ? on_stack.data() : on_heap.data();
  char16_t* out = begin;
  for (const Token& token : pattern.tokens) {
    if (token.kind == Token::Kind::Literal) {
      out = std::copy(token.literal.begin(), token.literal.end(), out);
      continue;
    }
    std::optional<int32_t> field = value(token.field);
    if (!field || *field < 0) return std::nullopt;
    if (token.kind == Token::Kind::Marker) {
      if (*field > 1) return std::nullopt;
      const std::u16string& marker = pattern.markers[static_cast<size_t>(*field)];
      out = std::copy(marker.begin(), marker.end(), out);
    } else {
      out = write_number(out, token, *field);
    }
  }
  return std::u16string(begin, out);
}

}  // namespace

std::optional<std::u16string> format_numeric(const NumericPattern& pattern, UCalendar* calendar) {
  if (!is_gregorian(calendar)) return std::nullopt;
  // resolved_field computes every field once, by the shortcuts where it can,
  // so the first read leaves the rest to be read in place.
  return written(pattern, [&](UCalendarDateFields field) -> std::optional<int32_t> {
    UErrorCode status = U_ZERO_ERROR;
    int32_t value = resolved_field(calendar, field, &status);
    return U_SUCCESS(status) ? std::optional(value) : std::nullopt;
  });
}

std::optional<int32_t> parse_numeric(const NumericPattern& pattern, Calendar& calendar,
                                     std::u16string_view text) {
  if (!pattern.parses || !is_gregorian(calendar.get()) || !reads_like_icu(calendar.get())) return std::nullopt;
  std::array<FieldWrite, kMostFields> writes;
  size_t write_count = 0;
  const std::vector<Token>& tokens = pattern.tokens;
  size_t pos = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    bool last = i + 1 == tokens.size();
    switch (token.kind) {
      case Token::Kind::Literal:
        // ICU's lenient matching may read blanks and separators on past a
        // closing literal; that is left to it.
        if (last || text.substr(pos, token.literal.size()) != token.literal) return std::nullopt;
        pos += token.literal.size();
        break;
      case Token::Kind::Marker: {
        size_t half = 0;
        while (half < 2 && text.substr(pos, pattern.markers[half].size()) != pattern.markers[half]) ++half;
        if (half == 2) return std::nullopt;
        pos += pattern.markers[half].size();
        // ICU's match reads on over a letter and over a period after the marker.
        if (pos < text.size() && (text[pos] >= 0x80 || is_ascii_letter(text[pos]) || text[pos] == u'.'))
          return std::nullopt;
        writes[write_count++] = {UCAL_AM_PM, static_cast<int32_t>(half)};
        break;
      }
      case Token::Kind::Number: {
        size_t run_end = i;
        while (run_end + 1 < tokens.size() && tokens[run_end + 1].kind == Token::Kind::Number) ++run_end;
        size_t available = ascii_digits_at(text, pos);
        if (run_end > i) {
          // Abutting numbers: with all their digits there, ICU's first pass
          // gives each field exactly its width.
          size_t needed = 0;
          for (size_t k = i; k <= run_end; ++k) needed += static_cast<size_t>(tokens[k].width);
          if (available < needed) return std::nullopt;
          for (size_t k = i; k <= run_end; ++k) {
            auto width = static_cast<size_t>(tokens[k].width);
            int32_t value = number_at(text, pos, width);
            if (!accepts(tokens[k], value)) return std::nullopt;  // ICU then shortens the run's first field
            if (width > kSmallDigits && value >= kSmallNumber) return std::nullopt;
            writes[write_count++] = {tokens[k].field, parsed_value(tokens[k], value, tokens[k].width)};
            pos += width;
          }
          last = run_end + 1 == tokens.size();
          i = run_end;
          // More digits are left over only at the end of the pattern.
          if (pos < text.size() && !(last && is_ascii_digit(text[pos])) && !ends_number(text[pos]))
            return std::nullopt;
        } else {
          if (available == 0 || available > static_cast<size_t>(kMostDigits)) return std::nullopt;
          int32_t value = number_at(text, pos, available);
          if (!accepts(token, value) || value >= kSmallNumber) return std::nullopt;
          writes[write_count++] = {token.field, parsed_value(token, value, static_cast<int32_t>(available))};
          pos += available;
          if (pos < text.size() && !ends_number(text[pos])) return std::nullopt;
        }
        break;
      }
    }
  }
  std::span<const FieldWrite> made(writes.data(), write_count);
  if (!std::all_of(made.begin(), made.end(), surely_in_range)) return std::nullopt;
  auto write_into = [&](UCalendar* target) {
    for (const FieldWrite& write : made) ucal_set(target, write.field, write.value);
  };
  // Small numbers from a year on keep the moment far inside ICU's range, as
  // do small fields of the day on a calendar ICU's record shows far from its
  // ends.
  if (pattern.sets_year || resolves_far_from_ends(calendar.get(), made)) {
    write_into(calendar.get());
    return static_cast<int32_t>(pos);
  }
  // Otherwise the moment may lie at the edge of the range: the parse rules
  // ask the moment of the result.
  CalendarPtr work = clone_calendar(calendar.get());
  write_into(work.get());
  CalendarPtr probe = clone_calendar(work.get());
  UErrorCode status = U_ZERO_ERROR;
  double moment = ucal_getMillis(probe.get(), &status);
  if (U_FAILURE(status) || !within_range(moment)) return std::nullopt;
  calendar.replace(std::move(work));
  return static_cast<int32_t>(pos);
}

}  // namespace tivok9::engine
