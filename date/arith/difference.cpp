// Spans between dates and the date operators: difference, rawdiff,
// pDifference, + (seconds or a duration) and - (another date). The operators
// and rawdiff work on a copy, so self never changes.
#include <array>

#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// The unit keywords difference understands: each is also the member of the
// duration that counts it.
std::array<Tag, 8> unit_members() {
  return {names.year, names.month,  names.week,   names.day,
          names.hour, names.minute, names.second, names.millisecond};
}

// any value -> a date: itself when it is one, else what the type's creator
// makes of it. The string constructor answers unreadable text with a cleared
// date rather than a failure; measuring from that would give a plausible but
// meaningless span, so it is refused here.
Value as_date(Interp& in, const Value& when) {
  if (tivok9::value_satisfies(when, names.date)) return when;
  Value made = free_call(in, names.date, {when});
  if (member(in, made, names.clear_member).truthy()) {
    Value message = member(in, str(u"Invalid date: "), names.plus, {free_call(in, names.string, {when})});
    free_call(in, names.fail, {free_call(in, names.error_code_invalidparameter), message});
  }
  return made;
}

// rest list -> the unit its first argument names, or null for none
Tag selected_unit(const Value& rest) {
  if (rest.is_void() || rest.as_list().items.empty()) return nullptr;
  const Value& first = rest.as_list().items.front();
  if (!first.is(Kind::Keyword)) return nullptr;
  Tag named = first.as_keyword().name;
  for (Tag unit : unit_members())
    if (unit == named) return unit;
  return nullptr;
}

// self, seconds (an integer or a duration) -> a copy moved by them as add
// moves a date: exactly, for any 64-bit count
Value added_to_copy(Interp& in, Frame& f) {
  Value copy = member(in, f.self, names.asCopy);
  member(in, copy, names.add, {f.param(0)});
  return copy;
}

}  // namespace

// difference(when::any, ...) -> the duration from self to when, or the count
// of the unit the first rest keyword names; anything else there is ignored
Value difference(Interp& in, Frame& f) {
  Value other = as_date(in, f.param(0));
  Value span = free_call(in, names.duration, {f.self, other});
  Tag unit = selected_unit(f.rest);
  if (unit == nullptr) return span;
  return member(in, span, unit);
}

// rawdiff(value::decimal, field::integer) -> the engine's field difference,
// asked of a copy because the engine's difference moves its calendar
Value rawdiff(Interp& in, Frame& f) {
  Value copy = member(in, f.self, names.asCopy);
  return member(in, copy, names.pDifference, {f.param(0), f.param(1)});
}

// pDifference(value::decimal, field::integer) -> the engine's field difference on self
Value pdifference(Interp& in, Frame& f) {
  return inherited(in, f, names.difference, {f.param(0), f.param(1)});
}

// self + when::integer -> a new date when seconds later
Value op_plus_seconds(Interp& in, Frame& f) { return added_to_copy(in, f); }

// self + when::duration -> a new date later by the duration's whole seconds
Value op_plus_duration(Interp& in, Frame& f) { return added_to_copy(in, f); }

// self - when::date -> the duration from when to self
Value op_minus(Interp& in, Frame& f) { return member(in, f.param(0), names.difference, {f.self}); }

}  // namespace date_module::body
