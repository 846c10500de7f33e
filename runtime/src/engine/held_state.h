// Shared by the shortcuts: what ICU keeps about a calendar's resolution, read
// without resolving it, and written as ICU's own resolution writes it. ICU's
// calendar answers a field from fFields once fIsTimeSet and fAreFieldsSet
// hold (Calendar::complete does nothing more then); these are protected
// members, which ICU's headers give subclasses.
// Tests compare every shortcut built on them with ICU's own answers: rerun
// them when ICU changes.
#pragma once

#include <unicode/calendar.h>
#include <unicode/ucal.h>

#include <algorithm>
#include <iterator>

#include "engine/fast_wall.h"
#include "engine/icu_layout.h"

namespace tivok9::engine {

// Whether a calendar's moment is current, and the fields it holds as they stand.
class HeldState : public icu::Calendar {
 public:
  static const icu::Calendar& of(const UCalendar* calendar) {
    return *reinterpret_cast<const icu::Calendar*>(calendar);
  }
  static bool time_is_current(const UCalendar* calendar) { return of(calendar).*(&HeldState::fIsTimeSet); }
  static bool fields_are_current(const UCalendar* calendar) {
    return time_is_current(calendar) && of(calendar).*(&HeldState::fAreFieldsSet);
  }
  // The moment is current and the fields are to be computed from it on the next write.
  static bool fields_await_moment(const UCalendar* calendar) {
    return time_is_current(calendar) && of(calendar).*(&HeldState::fAreFieldsVirtuallySet);
  }
  static double time(const UCalendar* calendar) { return (of(calendar).*(&HeldState::internalGetTime))(); }
  static int32_t field(const UCalendar* calendar, UCalendarDateFields field) {
    return (of(calendar).*(&HeldState::fFields))[field];
  }
  static bool is_written(const UCalendar* calendar, UCalendarDateFields field) {
    return (of(calendar).*(&HeldState::fStamp))[field] >= kMinimumUserStamp;
  }
  static bool is_unset(const UCalendar* calendar, UCalendarDateFields field) {
    return (of(calendar).*(&HeldState::fStamp))[field] == kUnset;
  }

  static bool is_newer(const UCalendar* calendar, UCalendarDateFields field, UCalendarDateFields than) {
    return (of(calendar).*(&HeldState::fStamp))[field] > (of(calendar).*(&HeldState::fStamp))[than];
  }

  // Where the fields are current and still marked to be computed from the
  // moment, ICU's next write computes them again, to the values and marks
  // they hold: marking them computed spares that.
  static void keep_computed_fields(UCalendar* calendar) {
    if (fields_are_current(calendar))
      reinterpret_cast<icu::Calendar*>(calendar)->*(&HeldState::fAreFieldsVirtuallySet) = false;
  }

  // Leaves the calendar as ICU's resolution of its fields into a moment
  // does: the moment current, the fields to be computed again from it.
  static void set_resolved_time(UCalendar* calendar, double millis) {
    icu::Calendar& object = *reinterpret_cast<icu::Calendar*>(calendar);
    (object.*(&HeldState::internalSetTime))(millis);
    object.*(&HeldState::fIsTimeSet) = true;
    object.*(&HeldState::fAreFieldsSet) = false;
    object.*(&HeldState::fAreFieldsVirtuallySet) = false;
  }

  // A field as ICU's resolution stores one it derived: set internally.
  static void set_internal_field(UCalendar* calendar, UCalendarDateFields field, int32_t value) {
    icu::Calendar& object = *reinterpret_cast<icu::Calendar*>(calendar);
    (object.*(&HeldState::fFields))[field] = value;
    (object.*(&HeldState::fStamp))[field] = kInternallySet;
    (object.*(&HeldState::fIsSet))[field] = true;
  }

  // Leaves the fields as ICU's computation of them from the moment does:
  // each marked as set internally, and set to its value but for the
  // leap-month flag, which ICU's Gregorian calendar leaves as it was; the
  // fields current.
  static void set_computed_fields(UCalendar* calendar, const int32_t (&fields)[UCAL_FIELD_COUNT]) {
    icu::Calendar& object = *reinterpret_cast<icu::Calendar*>(calendar);
    int32_t (&held)[UCAL_FIELD_COUNT] = object.*(&HeldState::fFields);
    int32_t leap_month = held[UCAL_IS_LEAP_MONTH];
    std::copy(std::begin(fields), std::end(fields), held);
    held[UCAL_IS_LEAP_MONTH] = leap_month;
    std::fill(std::begin(object.*(&HeldState::fStamp)), std::end(object.*(&HeldState::fStamp)),
              int32_t{kInternallySet});
    std::fill(std::begin(object.*(&HeldState::fIsSet)), std::end(object.*(&HeldState::fIsSet)), UBool{true});
    object.*(&HeldState::fAreFieldsSet) = true;
    object.*(&HeldState::fAreAllFieldsSet) = true;
  }
};

// The field as ucal_get gives it, read in place when ICU would only read it,
// and resolved and computed by the shortcuts of fast_wall.h where ICU would.
inline int32_t resolved_field(UCalendar* calendar, UCalendarDateFields field, UErrorCode* status) {
  if (HeldState::fields_are_current(calendar) || compute_fields(calendar) || resolve_writes(calendar))
    return HeldState::field(calendar, field);
  return ucal_get(calendar, field, status);
}

}  // namespace tivok9::engine
