// Shortcut: whole days, weeks, months and years from a calendar's moment to a
// target, equal to what ICU's field difference on a copy gives, without its
// search by repeated adds: the count comes from the wall-clock times, and is
// taken only where no zone transition lies near the target.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <optional>

#include "engine/civil.h"

namespace tivok9::engine {

struct UnitCounts {
  int64_t days = 0;
  int64_t weeks = 0;
  std::optional<int64_t> months;  // absent where ICU's calendar is not the plain Gregorian one
  std::optional<int64_t> years;
};

// nullopt when ICU must count: a zone transition within a few days of the
// target, offsets a day or more apart, or counts beyond ICU's int32.
std::optional<UnitCounts> count_units(const UCalendar* from, double target);

}  // namespace tivok9::engine
