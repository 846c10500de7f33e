// Rules: the calendar a `ucal` object carries: an ICU Gregorian calendar, held
// in place so that a date takes one allocation for it rather than two.
#pragma once

#include <unicode/gregocal.h>
#include <unicode/ucal.h>

#include <memory>
#include <string>
#include <string_view>

#include "tivok9/value.h"

namespace tivok9::engine {

struct CalendarCloser {
  void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using CalendarPtr = std::unique_ptr<UCalendar, CalendarCloser>;

// Every calendar the engine makes starts here (or is a copy of one that
// did): ICU's Gregorian calendar in the zone (ICU's default zone when none
// is given), in that locale. A wall-clock time that a change back to standard
// time repeats is read as the earlier moment (daylight time), where ICU would
// take the later; a skipped one keeps ICU's shift forward by the gap.
CalendarPtr open_icu_calendar(const std::string& locale_id, std::u16string_view zone_id = {});
// A Gregorian calendar in ICU's default zone, in that locale, at that moment.
CalendarPtr open_calendar(const std::string& locale_id, double millis);
// An independent copy, options included; unresolved fields stay unresolved.
CalendarPtr clone_calendar(const UCalendar* calendar);

class Calendar final : public NativeState {
 public:
  // A copy of the calendar, which is Gregorian like every calendar the engine opens.
  explicit Calendar(const UCalendar* calendar);
  explicit Calendar(const CalendarPtr& calendar) : Calendar(calendar.get()) {}
  // What open_calendar makes, copied once.
  static std::unique_ptr<Calendar> open(const std::string& locale_id, double millis);
  UCalendar* get() const { return reinterpret_cast<UCalendar*>(&calendar_); }
  // Takes over a calendar worked on as a copy (a parse that succeeded): its
  // state is copied in place, and the copy freed.
  void replace(CalendarPtr&& calendar);
  std::unique_ptr<NativeState> clone() const override;

 private:
  mutable icu::GregorianCalendar calendar_;
};

// The object's calendar; an object made without onCreate gets one at the
// current moment in the default locale.
Calendar& calendar_of(Object& object);
Calendar& calendar_of(const Value& self);

}  // namespace tivok9::engine
