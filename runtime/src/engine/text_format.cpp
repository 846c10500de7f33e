// Rules for formatting: the fields resolved first, then ICU's formatter.
// format_calendar chooses between them and the numeric shortcut
// (fast_numeric.h).
#include "engine/fast_numeric.h"
#include "engine/fast_paths.h"
#include "engine/formatters.h"
#include "engine/held_state.h"
#include "engine/icu_status.h"
#include "engine/shared_zone.h"
#include "engine/text_io.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

// ICU's format drops the error of a calendar whose fields do not resolve (a
// calendar made strict that holds an invalid field) and writes the pattern's
// literal text alone, so the fields are resolved first.
void require_resolvable(UCalendar* calendar) {
  if (HeldState::time_is_current(calendar)) return;
  UErrorCode status = U_ZERO_ERROR;
  ucal_getMillis(calendar, &status);
  if (U_SUCCESS(status)) return;
  std::u16string why = ucal_getAttribute(calendar, UCAL_LENIENT) ? u"" : u", and the calendar is not lenient";
  fail(code::kEngine, u"ucal->format: the date's fields do not make a valid date" + why + u" (ICU error " +
                          utf16(u_errorName(status)) + u")");
}

std::u16string format_with_icu(UCalendar* calendar, std::u16string_view pattern,
                               const std::string& locale_id) {
  // ICU writes a zone's short ID (the letter V) for its own zone class alone.
  if (pattern.find(u'V') != std::u16string_view::npos) unshare_zone(calendar);
  std::shared_ptr<const Formatter> formatter = formatter_for(pattern, locale_id);
  return read_icu_string(u"ucal->format with the pattern '" + std::u16string(pattern) + u"'",
                         [&](UChar* buffer, int32_t capacity, UErrorCode* status) {
                           return udat_formatCalendar(formatter->format.get(), calendar, buffer, capacity,
                                                      nullptr, status);
                         });
}

// The numeric shortcut's text, or nullopt where it declines.
std::optional<std::u16string> format_directly(UCalendar* calendar, std::u16string_view pattern,
                                              const std::string& locale_id) {
  const NumericPattern* numeric = numeric_pattern_for(pattern, locale_id);
  return numeric != nullptr ? format_numeric(*numeric, calendar) : std::nullopt;
}

}  // namespace

std::u16string format_calendar(UCalendar* calendar, std::u16string_view pattern,
                               const std::string& locale_id) {
  require_resolvable(calendar);
  if (fast_paths_enabled())
    if (std::optional<std::u16string> text = format_directly(calendar, pattern, locale_id))
      return *std::move(text);
  return format_with_icu(calendar, pattern, locale_id);
}

}  // namespace tivok9::engine
