// The calendar a `ucal` object carries: one ICU UCalendar, owned.
#pragma once

#include <memory>
#include <string>

#include <unicode/ucal.h>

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
  explicit Calendar(CalendarPtr calendar) : calendar_(std::move(calendar)) {}
  UCalendar* get() const { return calendar_.get(); }
  // Takes over a calendar worked on as a copy (a parse that succeeded).
  void replace(CalendarPtr calendar) { calendar_ = std::move(calendar); }
  std::unique_ptr<NativeState> clone() const override;

 private:
  CalendarPtr calendar_;
};

// The object's calendar; an object made without onCreate gets one at the
// current moment in the default locale.
Calendar& calendar_of(Object& object);
Calendar& calendar_of(const Value& self);

}  // namespace tivok9::engine
