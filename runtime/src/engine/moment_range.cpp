// Rules: the range of moments and its checks (see moment_range.h).
#include "engine/moment_range.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/calendar.h"
#include "engine/icu_status.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;
constexpr double kYear = 365.2425 * kDay;
constexpr double kMargin = kYear;

std::u16string decimal_text(double value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return utf16(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

}  // namespace

double nominal_unit_millis(UCalendarDateFields field) {
  switch (field) {
    case UCAL_YEAR:
    case UCAL_EXTENDED_YEAR:
    case UCAL_YEAR_WOY:
      return kYear;
    case UCAL_MONTH:
      return kYear / 12;
    case UCAL_WEEK_OF_YEAR:
    case UCAL_WEEK_OF_MONTH:
    case UCAL_DAY_OF_WEEK_IN_MONTH:
      return 7 * kDay;
    case UCAL_DATE:
    case UCAL_DAY_OF_YEAR:
    case UCAL_DAY_OF_WEEK:
    case UCAL_DOW_LOCAL:
    case UCAL_JULIAN_DAY:
      return kDay;
    case UCAL_AM_PM:
      return kDay / 2;
    case UCAL_HOUR:
    case UCAL_HOUR_OF_DAY:
      return 3600000.0;
    case UCAL_MINUTE:
      return 60000.0;
    case UCAL_SECOND:
      return 1000.0;
    case UCAL_MILLISECOND:
    case UCAL_MILLISECONDS_IN_DAY:
    case UCAL_ZONE_OFFSET:
    case UCAL_DST_OFFSET:
      return 1.0;
    default:  // the era and the leap-month flag do not move the moment by a length
      return 0.0;
  }
}

namespace {

double clamped_probe(double millis) {
  UErrorCode status = U_ZERO_ERROR;
  CalendarPtr probe = open_icu_calendar("", u"GMT");
  ucal_setMillis(probe.get(), millis, &status);  // a lenient calendar clamps to its limit
  check(status, u"ucal range");
  double limit = ucal_getMillis(probe.get(), &status);
  check(status, u"ucal range");
  return limit;
}

// Clearing fields takes a date back to the start of its year at most, which
// leaves the range only for a date this close to its start. Until some moment
// there has been made (or aimed at, by an estimate good to a thousandth of
// the distance), no date can be there; the flag saves the clears a check.
constexpr double kStartBand = 2 * kYear;
std::atomic<bool> start_band_reached{false};

void note(double millis) {
  if (millis - moment_range().min < kStartBand) start_band_reached.store(true, std::memory_order_relaxed);
}

}  // namespace

const MomentRange& moment_range() {
  static const MomentRange range{clamped_probe(-1e300), clamped_probe(1e300)};
  return range;
}

bool within_range(double millis) {
  note(millis);
  const MomentRange& range = moment_range();
  return millis >= range.min && millis <= range.max;
}

bool range_start_reached() { return start_band_reached.load(std::memory_order_relaxed); }

void require_moment(double millis, std::u16string_view operation) {
  if (!std::isfinite(millis)) {
    fail(code::kInvalidParameter,
         std::u16string(operation) + u": " + decimal_text(millis) + u" is not a moment");
  }
  if (!within_range(millis)) {
    fail(code::kOverflow, std::u16string(operation) + u": the moment " + decimal_text(millis) +
                              u" ms is beyond the calendar's range");
  }
}

void set_moment(UCalendar* calendar, double millis, std::u16string_view operation) {
  require_moment(millis, operation);
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(calendar, millis, &status);
  check(status, operation);
}

bool reachable(double from, UCalendarDateFields field, double units) {
  const MomentRange& range = moment_range();
  double target = from + units * nominal_unit_millis(field);
  note(target - std::abs(target - from) / 1000);
  return target >= range.min + kMargin && target <= range.max - kMargin;
}

void require_reachable(double from, UCalendarDateFields field, double units, std::u16string_view operation) {
  if (!reachable(from, field, units)) {
    fail(code::kOverflow, std::u16string(operation) + u": the result would be beyond the calendar's range");
  }
}

bool near_range_end(double millis, double reach) {
  const MomentRange& range = moment_range();
  return !(millis - range.min > reach && range.max - millis > reach);
}

}  // namespace tivok9::engine
