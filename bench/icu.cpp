/*
 * Opens ICU formatters and calendars that share one locale and one time zone, and ends the process
 * when ICU reports a failure. Formatters stay in a per-thread map and are only lent to callers,
 * who must not close them, while a calendar from calendar_at belongs to its caller.
 */
#include "icu.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace bench::icu {

constexpr const char* kLocale = "en_US@calendar=gregorian";
constexpr UChar kZone[] = u"America/Los_Angeles";

void check(UErrorCode status, const char* what) {
  // ICU warnings are negative codes and pass; only codes above zero count as failures.
  if (U_FAILURE(status)) {
    std::cerr << "tivok9_bench: " << what << ": " << u_errorName(status) << '\n';
    std::exit(1);
  }
}

UDateFormat* formatter(std::u16string_view pattern) {
  // Each thread opens its own formatters, so the workers of run_threads never share one.
  // std::less<> lets find take the view without building a string.
  thread_local std::map<std::u16string, UDateFormat*, std::less<>> cache;
  if (auto found = cache.find(pattern); found != cache.end()) return found->second;
  UErrorCode status = U_ZERO_ERROR;
  UDateFormat* format = udat_open(UDAT_PATTERN, UDAT_PATTERN, kLocale, kZone, -1, pattern.data(),
                                  static_cast<int32_t>(pattern.size()), &status);
  check(status, "udat_open");
  udat_setBooleanAttribute(format, UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, &status);
  udat_setBooleanAttribute(format, UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, &status);
  check(status, "udat_setBooleanAttribute");
  return cache.emplace(std::u16string(pattern), format).first->second;
}

UCalendar* calendar_at(double millis) {
  UErrorCode status = U_ZERO_ERROR;
  UCalendar* calendar = ucal_open(kZone, -1, kLocale, UCAL_GREGORIAN, &status);
  ucal_setMillis(calendar, millis, &status);
  check(status, "ucal_open");
  return calendar;
}

double moment_of(int year, int month, int day, int hour, int minute) {
  UCalendar* calendar = calendar_at(0);
  UErrorCode status = U_ZERO_ERROR;
  // ICU counts months from 0, so March goes in as 2. Starting from moment 0 leaves the
  // milliseconds at zero.
  ucal_setDateTime(calendar, year, month - 1, day, hour, minute, 0, &status);
  double millis = ucal_getMillis(calendar, &status);
  check(status, "ucal_setDateTime");
  ucal_close(calendar);
  return millis;
}

}  // namespace bench::icu
