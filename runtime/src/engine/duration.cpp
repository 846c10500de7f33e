// Rules for moments and spans of `ucal` objects, for the runtime's comparison
// and its `duration` type: units counted by ICU's field difference on copies.
// make_duration chooses between them and the counts of fast_duration.h.
#include <cmath>

#include "engine/calendar.h"
#include "engine/engine.h"
#include "engine/fast_duration.h"
#include "engine/fast_paths.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"

namespace tivok9::engine {

using namespace std::string_view_literals;

namespace {

// The object itself is not changed, but a calendar made on first use and
// fields resolved on reading are part of reading it.
Calendar& calendar_for_reading(const Object& object) { return calendar_of(const_cast<Object&>(object)); }

// Whole units of the field from the start's moment to the target, counted
// on a copy: ICU moves the calendar it counts on.
int64_t whole_units(const Calendar& start, double target, UCalendarDateFields field) {
  CalendarPtr counter = clone_calendar(start.get());
  return field_difference(counter.get(), target, field, u"duration");
}

}  // namespace

double moment_of(const Object& calendar) { return calendar_for_reading(calendar).moment(u"ucal->time"sv); }

Duration make_duration(const Object& from, const Object& to) {
  Calendar& calendar = calendar_for_reading(from);
  double start = calendar.moment(u"ucal->time"sv);
  double end = moment_of(to);
  Duration span;
  span.millis = static_cast<int64_t>(std::trunc(end - start));
  std::optional<UnitCounts> counted = fast_paths_enabled() ? count_units(calendar.get(), end) : std::nullopt;
  if (counted && counted->months) {
    span.years = *counted->years;
    span.months = *counted->months;
  } else {
    span.years = whole_units(calendar, end, UCAL_YEAR);
    span.months = whole_units(calendar, end, UCAL_MONTH);
  }
  span.weeks = counted ? counted->weeks : whole_units(calendar, end, UCAL_WEEK_OF_YEAR);
  span.days = counted ? counted->days : whole_units(calendar, end, UCAL_DATE);
  // The end of an operation of the engine (as methods::operation is).
  calendar.settle();
  calendar_for_reading(to).settle();
  return span;
}

}  // namespace tivok9::engine
