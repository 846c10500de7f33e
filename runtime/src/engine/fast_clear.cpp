// Shortcut for clears (see fast_clear.h). ICU's clear of a field computes
// the fields from the moment when they are to be computed on demand, then
// marks the field unset with the value 0 and the calendar as holding neither
// a moment nor resolved fields; on a calendar already so, for a field already
// so, it changes nothing. Detection clears its date before every candidate,
// which finds it cleared from the one before.
#include "engine/fast_clear.h"

#include <unicode/calendar.h>

#include <algorithm>

#include "engine/held_state.h"
#include "engine/icu_layout.h"

namespace tivok9::engine {

namespace {

// ICU's record of the calendar, read through the members it gives subclasses.
class ClearState : public icu::Calendar {
 public:
  static bool holds_nothing_resolved(const icu::Calendar& c) {
    return !(c.*(&ClearState::fIsTimeSet)) && !(c.*(&ClearState::fAreFieldsSet)) &&
           !(c.*(&ClearState::fAreAllFieldsSet)) && !(c.*(&ClearState::fAreFieldsVirtuallySet));
  }
  static bool is_cleared(const icu::Calendar& c, UCalendarDateFields field) {
    return (c.*(&ClearState::fStamp))[field] == kUnset && (c.*(&ClearState::fFields))[field] == 0 &&
           !(c.*(&ClearState::fIsSet))[field];
  }
};

}  // namespace

bool clears_change_nothing(const UCalendar* calendar, std::span<const UCalendarDateFields> fields) {
  const auto& c = *reinterpret_cast<const icu::Calendar*>(calendar);
  return ClearState::holds_nothing_resolved(c) &&
         std::all_of(fields.begin(), fields.end(),
                     [&](UCalendarDateFields field) { return ClearState::is_cleared(c, field); });
}

void compute_fields_for_clear(UCalendar* calendar) {
  if (!HeldState::fields_await_moment(calendar)) return;
  if (HeldState::fields_are_current(calendar) || compute_fields(calendar))
    HeldState::keep_computed_fields(calendar);
}

}  // namespace tivok9::engine
