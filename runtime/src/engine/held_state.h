// Shared by the shortcuts: what ICU keeps about a calendar's resolution, read
// without resolving it. ICU's calendar answers a field from fFields once
// fIsTimeSet and fAreFieldsSet hold (Calendar::complete does nothing more
// then); these are protected members, which ICU's headers give subclasses.
// Tests compare every shortcut built on them with ICU's own answers: rerun
// them when ICU changes.
#pragma once

#include <unicode/calendar.h>
#include <unicode/ucal.h>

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
};

// The field as ucal_get gives it, read in place when ICU would only read it.
inline int32_t resolved_field(UCalendar* calendar, UCalendarDateFields field, UErrorCode* status) {
  if (HeldState::fields_are_current(calendar)) return HeldState::field(calendar, field);
  return ucal_get(calendar, field, status);
}

}  // namespace tivok9::engine
