// Shortcuts for writes to calendar fields: what the rules of field_rules.h
// would do, told from ICU's record of the calendar's state (held_state.h)
// without the copies the rules make. Each answers, or declines and leaves
// the calendar untouched.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <span>

namespace tivok9::engine {

struct FieldWrite {
  UCalendarDateFields field;
  int32_t value;
};

// Whether resolving the calendar, after ICU's plain set of each write in
// order, certainly gives a moment without an error and over 8000 years from
// either end of the range, told from ICU's record of the calendar's state
// without a copy or a resolution. False when unsure.
bool resolves_far_from_ends(const UCalendar* calendar, std::span<const FieldWrite> writes);

// set_field's write where a small value meets a calendar far from the ends
// of the range, which no range check can refuse, and the day of month to pin
// is known without ICU's actual maximum; false, changing nothing, otherwise.
bool set_field_directly(UCalendar* calendar, UCalendarDateFields field, int32_t value);

// Whether clear_field's range check is certainly passed, told without a copy.
bool clears_within_range(const UCalendar* calendar, UCalendarDateFields field);

}  // namespace tivok9::engine
