// Rules: locale identifiers (see locales.h).
#include "engine/locales.h"

#include <unicode/uloc.h>
#include <unicode/unumsys.h>

#include <memory>
#include <unordered_set>

#include "engine/engine.h"
#include "engine/icu_status.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

[[noreturn]] void fail_unknown_locale(const std::string& id) {
  fail(code::kInvalidParameter, u"Unknown locale: " + utf16(id));
}

const std::unordered_set<std::string>& available_locales() {
  static const std::unordered_set<std::string> available = [] {
    std::unordered_set<std::string> ids;
    for (int32_t i = 0; i < uloc_countAvailable(); ++i) ids.insert(uloc_getAvailable(i));
    return ids;
  }();
  return available;
}

// Applies an ICU locale-to-locale call; nullopt-like empty result on failure
// or when the result does not fit ICU's own capacity.
template <class Call>
std::string locale_part(const std::string& id, Call call) {
  char buffer[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = call(id.c_str(), buffer, static_cast<int32_t>(sizeof buffer), &status);
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

std::string locale_keyword(const std::string& id, const char* keyword) {
  char value[ULOC_KEYWORD_AND_VALUES_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getKeywordValue(id.c_str(), keyword, value, static_cast<int32_t>(sizeof value) - 1, &status);
  return U_SUCCESS(status) ? value : "";
}

// The engine's formatters read the locale's digits and symbols from a decimal
// number format; a numbering system that is algorithmic (roman, taml) gives a
// rule-based one instead, which every date format of the locale would fail
// on with U_UNSUPPORTED_ERROR. Only a keyword (@numbers=...) can choose one.
void require_decimal_numbering(const std::string& id, const std::string& canonical) {
  if (canonical.find('@') == std::string::npos) return;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UNumberingSystem, decltype(&unumsys_close)> numbering(
      unumsys_open(canonical.c_str(), &status), &unumsys_close);
  auto refuse = [&](std::u16string_view why) {
    fail(code::kInvalidParameter,
         u"Locale " + utf16(id) + u" cannot be used for dates: " + std::u16string(why));
  };
  if (U_FAILURE(status))
    refuse(u"ICU knows no numbering system " + utf16(locale_keyword(canonical, "numbers")));
  if (unumsys_isAlgorithmic(numbering.get()))
    refuse(u"its numbering system " + utf16(unumsys_getName(numbering.get())) +
           u" has no digits to write them with");
}

}  // namespace

std::string canonical_locale(const std::string& id) {
  if (id.empty() || id.find('\0') != std::string::npos) fail_unknown_locale(id);
  std::string canonical = locale_part(id, uloc_canonicalize);
  std::string base = locale_part(canonical, uloc_getBaseName);
  std::string language = locale_part(canonical, uloc_getLanguage);
  const auto& available = available_locales();
  if (!available.contains(base) && !available.contains(language)) fail_unknown_locale(id);
  require_decimal_numbering(id, canonical);
  return canonical;
}

std::string gregorian_locale(const std::string& id) {
  char buffer[ULOC_FULLNAME_CAPACITY] = {};
  if (id.size() >= sizeof buffer) fail_unknown_locale(id);
  id.copy(buffer, id.size());
  UErrorCode status = U_ZERO_ERROR;
  uloc_setKeywordValue("calendar", "gregorian", buffer, static_cast<int32_t>(sizeof buffer), &status);
  check(status, u"locale " + utf16(id));
  return buffer;
}

}  // namespace tivok9::engine
