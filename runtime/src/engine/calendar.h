// Rules: the calendar a `ucal` object carries: an ICU Gregorian calendar, or
// while the shortcuts allow it what makes that calendar again.
#pragma once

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

class CalendarSetup;

// How a resolved calendar came by its fields (ICU's fAreFieldsVirtuallySet):
// from its moment, computed when first needed, or when writes were resolved.
// A later change of the first day of the week or of the minimal days makes
// the next write recompute the first kind and keep the second as computed.
enum class FieldsFrom : uint8_t { kMoment, kWrites };

// A date's calendar. While the shortcuts are on, a date whose calendar is
// resolved (its moment current, no field write pending) holds only its
// moment and its setup (calendar_setup.h), and an ICU calendar is made again
// (from this thread's pool, calendar_pool.h) when an operation asks for one;
// with them off, it holds its calendar from start to end.
class Calendar final : public NativeState {
 public:
  // A date at that moment in the locale, as open_calendar makes it.
  static std::unique_ptr<Calendar> open(const std::string& locale_id, double millis);
  // Holds the calendar; one made in a setup can be given back in it later.
  Calendar(CalendarPtr calendar, std::shared_ptr<const CalendarSetup> setup);
  Calendar(double millis, FieldsFrom fields_from, std::shared_ptr<const CalendarSetup> setup);
  // A date let go gives the calendar it holds to the thread's pool, where it
  // is still in the date's setup.
  ~Calendar() override;

  // The ICU calendar, made when the date holds none. Resolving its fields is
  // part of reading it, so a const date makes one too.
  UCalendar* get() const { return held_ ? held_.get() : made(); }
  // The moment, read without making a calendar where the date holds none.
  double moment(std::u16string_view operation) const;
  // ucal_setAttribute, the only way the engine changes a date's attributes.
  void set_attribute(UCalendarAttribute attribute, int32_t value);
  // Takes over a calendar worked on as a copy (a parse that succeeded).
  void replace(CalendarPtr&& calendar);
  // Where the calendar is resolved, gives it back and keeps only the moment
  // and the setup; called when each operation of the engine ends.
  void settle();
  // Whether the date holds only its moment and setup.
  bool is_compact() const { return !held_; }
  std::unique_ptr<NativeState> clone() const override;

 private:
  UCalendar* made() const;

  mutable CalendarPtr held_;
  double millis_ = 0;  // while held_ is null, as fields_from_
  FieldsFrom fields_from_ = FieldsFrom::kMoment;
  // The setup of the calendar where it has one: while held_ is null, or
  // when it was made in it (a hint for settle). Null for a calendar made
  // with the shortcuts off, which the date holds to its end.
  std::shared_ptr<const CalendarSetup> setup_;
};

// The object's calendar; an object made without onCreate gets one at the
// current moment in the default locale.
Calendar& calendar_of(Object& object);
Calendar& calendar_of(const Value& self);

// Settles the calendar of a value that is an object holding one (see
// Calendar::settle); any other value is left alone.
void settle_calendar(const Value& value);

}  // namespace tivok9::engine
