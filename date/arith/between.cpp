// Interval counts: whole units from self to another date, and the business
// days between them by a closed formula (no walk over the days).
#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// other, unit -> self->difference(other, -unit)
Value units_between(Interp& in, Frame& f, Tag unit) {
  return member(in, f.self, names.difference, {f.param(0), Arg(unit, constants.true_)});
}

// from, to (to not earlier) -> the Monday-to-Friday days from one to the
// other, both ends included: 1 + (days * 5 - (startDow - endDow) * 2) / 7,
// less one for a Saturday end and one for a Sunday start (Sunday is 1). Each
// day of week is read once: nothing between the reads changes either date.
Value business_days_forward(Interp& in, const Value& from, const Value& to) {
  Value days = member(in, from, names.daysBetween, {to});
  Value start_dow = member(in, from, names.dayOfWeek);
  Value end_dow = member(in, to, names.dayOfWeek);
  Value weekday_shift =
      arithmetic(in, arithmetic(in, start_dow, names.minus, end_dow), names.star, integer(2));
  Value numerator = arithmetic(in, arithmetic(in, days, names.star, integer(5)), names.minus, weekday_shift);
  Value count = arithmetic(in, integer(1), names.plus, arithmetic(in, numerator, names.slash, integer(7)));
  if (same_value(in, end_dow, integer(7))) count = arithmetic(in, count, names.minus, integer(1));
  if (same_value(in, start_dow, integer(1))) count = arithmetic(in, count, names.minus, integer(1));
  return count;
}

}  // namespace

// minutesBetween(other::date) -> integer
Value minutesbetween(Interp& in, Frame& f) { return units_between(in, f, names.minute); }

// hoursBetween(other::date) -> integer
Value hoursbetween(Interp& in, Frame& f) { return units_between(in, f, names.hour); }

// secondsBetween(other::date) -> integer
Value secondsbetween(Interp& in, Frame& f) { return units_between(in, f, names.second); }

// daysBetween(other::date) -> integer
Value daysbetween(Interp& in, Frame& f) { return units_between(in, f, names.day); }

// businessDaysBetween(that::date) -> the business days from self to that;
// towards an earlier date, minus the count of the same span forwards (the
// formula holds only forwards)
Value businessdaysbetween(Interp& in, Frame& f) {
  const Value& that = f.param(0);
  if (compared(in, that, f.self) >= 0) return business_days_forward(in, f.self, that);
  return arithmetic(in, integer(0), names.minus, business_days_forward(in, that, f.self));
}

}  // namespace date_module::body
