// Rules: ICU's date formatters, opened as the parse rules need them and kept
// per thread (see formatters.h).
#include "engine/formatters.h"

#include <unicode/uchar.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/calendar.h"
#include "engine/icu_status.h"
#include "engine/locales.h"
#include "engine/memo.h"
#include "engine/pattern_key.h"
#include "tivok9/failure.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

namespace {

// A few MB a thread: some seventy formatters of ordinary patterns.
constexpr size_t kMostFormatterBytes = size_t{4} << 20;
// What ICU's formatter holds for a pattern, its text aside; the pattern's
// text is kept by ICU and by the key, in UTF-16 and once more compiled.
constexpr size_t kFormatterBytes = 56 * 1024;
constexpr size_t kFormatterBytesPerChar = 8;
constexpr int32_t kTwoDigitYearWindow = 80;

void set_attribute(UDateFormat* format, UDateFormatBooleanAttribute attribute, bool on) {
  UErrorCode status = U_ZERO_ERROR;
  udat_setBooleanAttribute(format, attribute, on, &status);
  check(status, u"date formatter");
}

// Two-digit years read within the eighty years before the runtime's current
// moment, so that a pinned clock decides them too.
void set_two_digit_year_start(UDateFormat* format) {
  CalendarPtr start = open_calendar("en_US", now_millis());
  UErrorCode status = U_ZERO_ERROR;
  ucal_add(start.get(), UCAL_YEAR, -kTwoDigitYearWindow, &status);
  check(status, u"date formatter");
  double start_millis = ucal_getMillis(start.get(), &status);
  check(status, u"date formatter");
  udat_set2DigitYearStart(format, start_millis, &status);
  check(status, u"date formatter");
}

std::u16string number_symbol(const UDateFormat* format, UNumberFormatSymbol symbol) {
  return read_icu_string(u"date formatter", [&](UChar* buffer, int32_t capacity, UErrorCode* status) {
    return unum_getSymbol(udat_getNumberFormat(format), symbol, buffer, capacity, status);
  });
}

std::shared_ptr<const Formatter> open_formatter(std::u16string_view pattern, const std::string& locale_id) {
  UErrorCode status = U_ZERO_ERROR;
  decltype(Formatter::format) format(
      udat_open(UDAT_PATTERN, UDAT_PATTERN, gregorian_locale(locale_id).c_str(), nullptr, 0, pattern.data(),
                static_cast<int32_t>(pattern.size()), &status));
  if (U_FAILURE(status)) {
    fail(code::kEngine, u"The date pattern '" + std::u16string(pattern) + u"' is refused: ICU error " +
                            utf16(u_errorName(status)));
  }
  set_attribute(format.get(), UDAT_PARSE_PARTIAL_LITERAL_MATCH, false);
  set_attribute(format.get(), UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false);
  set_two_digit_year_start(format.get());
  auto formatter = std::make_shared<Formatter>();
  formatter->folded_number_symbols = {folded(number_symbol(format.get(), UNUM_NAN_SYMBOL)),
                                      folded(number_symbol(format.get(), UNUM_INFINITY_SYMBOL))};
  formatter->folded_exponent_symbol = folded(number_symbol(format.get(), UNUM_EXPONENTIAL_SYMBOL));
  formatter->fields = pattern_fields(pattern);
  formatter->format = std::move(format);
  return formatter;
}

}  // namespace

std::shared_ptr<const Formatter> formatter_for(std::u16string_view pattern, const std::string& locale_id) {
  if (pattern.size() > INT32_MAX) fail(code::kInvalidParameter, u"The date pattern is too long");
  thread_local BoundedMemo<PatternKey, std::shared_ptr<const Formatter>, PatternKeyHash, SamePattern> memo(
      kMostFormatterBytes);
  size_t bytes = kFormatterBytes + kFormatterBytesPerChar * pattern.size() + locale_id.size();
  if (!memo.admits(bytes)) return open_formatter(pattern, locale_id);
  if (const auto* found = memo.find(PatternView{pattern, locale_id})) return *found;
  return memo.keep({std::u16string(pattern), locale_id}, open_formatter(pattern, locale_id), bytes);
}

std::u16string folded(std::u16string_view text) {
  if (text.size() > INT32_MAX) fail(code::kInvalidParameter, u"The text is too long");
  return read_icu_string(u"case folding", [&](UChar* buffer, int32_t capacity, UErrorCode* status) {
    return u_strFoldCase(buffer, capacity, text.data(), static_cast<int32_t>(text.size()),
                         U_FOLD_CASE_DEFAULT, status);
  });
}

}  // namespace tivok9::engine
