// Interval counts: whole units from self to another date, and the business
// days between them by a closed formula (no walk over the days).
#include "module/bodies.h"

namespace date_module::body {

namespace {

// other, unit -> self->difference(other, -unit)
Value units_between(Interp& in, Frame& f, Tag unit) {
  return member(in, f.self, names.difference, {f.param(0), Arg(unit, constants.true_)});
}

// the host's arithmetic: a op b, which refuses int64 overflow
Value op(Interp& in, const Value& a, Tag operation, const Value& b) {
  return member(in, a, operation, {b});
}

bool day_of_week_is(Interp& in, const Value& date, int64_t day) {
  return tivok9::equals(in, member(in, date, names.dayOfWeek), integer(day));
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

// businessDaysBetween(that::date) -> the Monday-to-Friday days from self to
// that, both ends included: 1 + (days * 5 - (startDow - endDow) * 2) / 7,
// less one for a Saturday end and one for a Sunday start (Sunday is 1)
Value businessdaysbetween(Interp& in, Frame& f) {
  const Value& that = f.param(0);
  Value days = member(in, f.self, names.daysBetween, {that});
  Value start_dow = member(in, f.self, names.dayOfWeek);
  Value end_dow = member(in, that, names.dayOfWeek);
  Value weekday_shift = op(in, op(in, start_dow, names.minus, end_dow), names.star, integer(2));
  Value numerator = op(in, op(in, days, names.star, integer(5)), names.minus, weekday_shift);
  Value count = op(in, integer(1), names.plus, op(in, numerator, names.slash, integer(7)));
  if (day_of_week_is(in, that, 7)) count = op(in, count, names.minus, integer(1));
  if (day_of_week_is(in, f.self, 1)) count = op(in, count, names.minus, integer(1));
  return count;
}

}  // namespace date_module::body
