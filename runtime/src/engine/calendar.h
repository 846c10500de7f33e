// The calendar a `ucal` object carries: an ICU Gregorian calendar, held in
// place so that a date takes one allocation for it rather than two.
#pragma once

#include <unicode/gregocal.h>
#include <unicode/ucal.h>

#include <memory>
#include <string>

#include "tivok9/value.h"

namespace tivok9::engine {

struct CalendarCloser {
  void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using CalendarPtr = std::unique_ptr<UCalendar, CalendarCloser>;

// A Gregorian calendar in ICU's default zone, in that locale, at that moment.
CalendarPtr open_calendar(const std::string& locale_id, double millis);
// An independent copy; unresolved fields stay unresolved.
CalendarPtr clone_calendar(const UCalendar* calendar);

class Calendar final : public NativeState {
 public:
  // A copy of the calendar, which is Gregorian like every calendar the engine opens.
  explicit Calendar(const UCalendar* calendar);
  explicit Calendar(const CalendarPtr& calendar) : Calendar(calendar.get()) {}
  // What open_calendar makes, copied once.
  static std::unique_ptr<Calendar> open(const std::string& locale_id, double millis);
  UCalendar* get() const { return reinterpret_cast<UCalendar*>(&calendar_); }
  // Takes over a calendar worked on as a copy (a parse that succeeded).
  void replace(const CalendarPtr& calendar);
  std::unique_ptr<NativeState> clone() const override;

 private:
  mutable icu::GregorianCalendar calendar_;
};

// The object's calendar; an object made without onCreate gets one at the
// current moment in the default locale.
Calendar& calendar_of(Object& object);
Calendar& calendar_of(const Value& self);

}  // namespace tivok9::engine
