#include "engine/fast_numeric.h"
#include "engine/fast_paths.h"
#include "engine/formatters.h"
#include "engine/icu_status.h"
#include "engine/shared_zone.h"
#include "engine/text_io.h"

namespace tivok9::engine {

std::u16string format_calendar(UCalendar* calendar, std::u16string_view pattern, const std::string& locale_id) {
  if (fast_paths_enabled()) {
    if (const NumericPattern* numeric = numeric_pattern_for(pattern, locale_id))
      if (std::optional<std::u16string> text = format_numeric(*numeric, calendar)) return *std::move(text);
  }
  // ICU writes a zone's short ID (the letter V) for its own zone class alone.
  if (pattern.find(u'V') != std::u16string_view::npos) unshare_zone(calendar);
  std::shared_ptr<const Formatter> formatter = formatter_for(pattern, locale_id);
  return read_icu_string(u"ucal->format with the pattern '" + std::u16string(pattern) + u"'",
                         [&](UChar* buffer, int32_t capacity, UErrorCode* status) {
                           return udat_formatCalendar(formatter->format.get(), calendar, buffer, capacity, nullptr, status);
                         });
}

}  // namespace tivok9::engine
