// Rules: the span of moments ICU's calendar can represent, and the checks that
// keep every write inside it: ICU clamps a moment beyond it silently and wraps
// field arithmetic that leaves it, so both must be refused before ICU sees
// them.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <string_view>

namespace tivok9::engine {

// A write of a value this small moves the moment by at most as many months
// (and a year for their uneven lengths), so away from the ends of the range
// it cannot carry the moment out.
inline constexpr int32_t kSmallValue = 100000;
inline constexpr double kSmallValueReach = (kSmallValue / 12.0 + 1) * 365.2425 * 86400000.0;

struct MomentRange {
  double min;
  double max;
};

// ICU's own limits, asked of ICU once.
const MomentRange& moment_range();

// Whether the moment lies within the range. Every moment a date can come to
// hold passes this or require_moment.
bool within_range(double millis);

// Whether any moment close to the range's start has passed the checks yet:
// until one has, no date lies where clearing its fields could carry it out.
bool range_start_reached();

// Raises a failure naming the operation unless `millis` is a finite moment
// within the range; then sets it.
void set_moment(UCalendar* calendar, double millis, std::u16string_view operation);
void require_moment(double millis, std::u16string_view operation);

// Raises a failure unless moving `units` of `field` from the moment `from`
// stays inside the range, with a margin of a year for the uneven lengths of
// months, years and days; reachable tells the same without failing.
void require_reachable(double from, UCalendarDateFields field, double units, std::u16string_view operation);
bool reachable(double from, UCalendarDateFields field, double units);

// One unit of a field as a length of time, for estimating where a write
// lands; 0 for the era and the leap-month flag, which have none.
double nominal_unit_millis(UCalendarDateFields field);

// True when the moment lies within `reach` ms of either end of the range,
// where even a small write or roll can carry it out.
bool near_range_end(double millis, double reach);

}  // namespace tivok9::engine
