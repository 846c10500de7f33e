#include "engine/formatters.h"

#include <climits>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/calendar.h"
#include "engine/icu_status.h"
#include "engine/locales.h"
#include "tivok9/failure.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

namespace {

// Enough for the patterns a program uses; a program that makes patterns up
// as it goes starts the cache afresh instead of growing it without end.
constexpr size_t kMostFormatters = 256;
constexpr int32_t kTwoDigitYearWindow = 80;

struct FormatterCloser {
  void operator()(UDateFormat* format) const { udat_close(format); }
};
using FormatterPtr = std::unique_ptr<UDateFormat, FormatterCloser>;

struct FormatterKey {
  std::u16string pattern;
  std::string locale;
  bool operator==(const FormatterKey&) const = default;
};

struct FormatterKeyHash {
  size_t operator()(const FormatterKey& key) const {
    return std::hash<std::u16string>()(key.pattern) * 31 + std::hash<std::string>()(key.locale);
  }
};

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

FormatterPtr open_formatter(std::u16string_view pattern, const std::string& locale_id) {
  UErrorCode status = U_ZERO_ERROR;
  FormatterPtr format(udat_open(UDAT_PATTERN, UDAT_PATTERN, gregorian_locale(locale_id).c_str(), nullptr, 0,
                                pattern.data(), static_cast<int32_t>(pattern.size()), &status));
  if (U_FAILURE(status)) {
    fail(code::kEngine, u"The date pattern '" + std::u16string(pattern) + u"' is refused: ICU error " +
                            utf16(u_errorName(status)));
  }
  set_attribute(format.get(), UDAT_PARSE_PARTIAL_LITERAL_MATCH, false);
  set_attribute(format.get(), UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false);
  set_two_digit_year_start(format.get());
  return format;
}

}  // namespace

UDateFormat* formatter_for(std::u16string_view pattern, const std::string& locale_id) {
  if (pattern.size() > INT32_MAX) fail(code::kInvalidParameter, u"The date pattern is too long");
  thread_local std::unordered_map<FormatterKey, FormatterPtr, FormatterKeyHash> cache;
  FormatterKey key{std::u16string(pattern), locale_id};
  if (auto found = cache.find(key); found != cache.end()) return found->second.get();
  FormatterPtr format = open_formatter(pattern, locale_id);
  if (cache.size() >= kMostFormatters) cache.clear();
  return cache.emplace(std::move(key), std::move(format)).first->second.get();
}

}  // namespace tivok9::engine
