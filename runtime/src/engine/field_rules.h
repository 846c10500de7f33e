// Rules: writes to calendar fields, with the rules this engine adds to ICU's
// lenient calendar where ICU alone gives wrong dates.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <string_view>

namespace tivok9::engine {

// ICU's get: the field after the calendar resolves what it holds pending and
// computes its fields.
int32_t get_field(UCalendar* calendar, UCalendarDateFields field);

// Clears the field and the fields ICU would re-derive it from, so that it
// reads back as its default (0, or 1 for the day of month, 1970 for a year).
void clear_field(UCalendar* calendar, UCalendarDateFields field);

// ICU's lenient set (out-of-range values carry), except that a write of the
// month or the year pins the day of month to the new month's last day, and an
// era write takes effect even though ICU would resolve the year without it.
void set_field(UCalendar* calendar, UCalendarDateFields field, int32_t value);

// ICU's add and roll for any 64-bit amount, applied exactly; an amount whose
// result leaves the calendar's range fails and changes nothing.
void add_field(UCalendar* calendar, UCalendarDateFields field, int64_t amount);
void roll_field(UCalendar* calendar, UCalendarDateFields field, int64_t amount);

// ICU's field difference in 64 bits: the whole units of the field from the
// calendar's moment to the target, the calendar moved by them. A field ICU
// cannot count fails, naming the field and the operation.
int64_t field_difference(UCalendar* calendar, double target, UCalendarDateFields field,
                         std::u16string_view operation);

// The fields whose writes make set_field pin the day of month.
inline bool changes_month_length(UCalendarDateFields field) {
  return field == UCAL_MONTH || field == UCAL_YEAR || field == UCAL_EXTENDED_YEAR;
}

}  // namespace tivok9::engine
