// The named field accessors: one getter and (but for zoneOffset) one setter
// a calendar field, each bound to the field its name selects in the field
// table and reaching the engine's get and set directly, without a selector call.
#include "fields/field_table.h"
#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// field -> its value as the engine holds it.
Value get_field(Interp& in, Frame& f, Tag Names::*constant) {
  return inherited(in, f, names.get, {field_constant(in, names.*constant)});
}

// field, value -> the field written; the value goes to the engine as given.
void set_field(Interp& in, Frame& f, Tag Names::*constant, const Value& value) {
  inherited(in, f, names.set, {field_constant(in, names.*constant), value});
}

// Plain setter: writes the field and returns void.
Value set_plain(Interp& in, Frame& f, Tag Names::*constant) {
  set_field(in, f, constant, f.param(0));
  return Value();
}

// Read-back setter: writes the field and returns it as the engine resolved it.
Value set_read_back(Interp& in, Frame& f, Tag Names::*constant) {
  set_field(in, f, constant, f.param(0));
  return get_field(in, f, constant);
}

// 0 is the engine's first half of the day, 1 the second.
Value ampm_is(Interp& in, Frame& f, int64_t half) {
  return Value::boolean(same_value(in, get_field(in, f, field(u"ampm")), integer(half)));
}

// Writes `half` when the boolean argument is true, the other half otherwise.
Value set_ampm_to(Interp& in, Frame& f, int64_t half) {
  int64_t written = f.param(0).as_bool() ? half : 1 - half;
  set_field(in, f, field(u"ampm"), integer(written));
  return Value();
}

Value first_day_of_week(Interp& in, Frame& f) {
  return inherited(in, f, names.getattr, {field_constant(in, names.ucal_firstDayOfWeek)});
}

constexpr int64_t kMinutesPerDay = 1440;

}  // namespace

Value era(Interp& in, Frame& f) { return get_field(in, f, field(u"era")); }
Value era_e(Interp& in, Frame& f) {
  set_field(in, f, field(u"era"), f.param(0));
  return f.param(0);
}

Value year(Interp& in, Frame& f) { return get_field(in, f, field(u"year")); }
Value year_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"year")); }

// Scripts number months from 1, the engine from 0.
Value month_e(Interp& in, Frame& f) {
  Value engine_month = arithmetic(in, f.param(0), names.minus, integer(1));
  set_field(in, f, field(u"month"), engine_month);
  return Value();
}

Value week(Interp& in, Frame& f) { return get_field(in, f, field(u"week")); }
Value week_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"week")); }
Value weekofyear(Interp& in, Frame& f) { return get_field(in, f, field(u"weekofyear")); }
Value weekofyear_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"weekofyear")); }
Value weekofmonth(Interp& in, Frame& f) { return get_field(in, f, field(u"weekofmonth")); }
Value weekofmonth_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"weekofmonth")); }

Value day(Interp& in, Frame& f) { return get_field(in, f, field(u"day")); }
Value day_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"day")); }
Value dayofmonth(Interp& in, Frame& f) { return get_field(in, f, field(u"dayofmonth")); }
Value dayofmonth_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"dayofmonth")); }
Value dayofyear(Interp& in, Frame& f) { return get_field(in, f, field(u"dayofyear")); }
Value dayofyear_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"dayofyear")); }
Value dayofweek(Interp& in, Frame& f) { return get_field(in, f, field(u"dayofweek")); }
Value dayofweek_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"dayofweek")); }
Value dayofweekinmonth(Interp& in, Frame& f) { return get_field(in, f, field(u"dayofweekinmonth")); }
Value dayofweekinmonth_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"dayofweekinmonth")); }

Value ampm(Interp& in, Frame& f) { return get_field(in, f, field(u"ampm")); }
Value ampm_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"ampm")); }
Value am(Interp& in, Frame& f) { return ampm_is(in, f, 0); }
Value am_e(Interp& in, Frame& f) { return set_ampm_to(in, f, 0); }
Value pm(Interp& in, Frame& f) { return ampm_is(in, f, 1); }
Value pm_e(Interp& in, Frame& f) { return set_ampm_to(in, f, 1); }

Value hour(Interp& in, Frame& f) { return get_field(in, f, field(u"hour")); }
Value hour_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"hour")); }
Value hourofday(Interp& in, Frame& f) { return get_field(in, f, field(u"hourofday")); }
Value hourofday_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"hourofday")); }
Value hourofampm(Interp& in, Frame& f) { return get_field(in, f, field(u"hourofampm")); }
Value hourofampm_e(Interp& in, Frame& f) { return set_plain(in, f, field(u"hourofampm")); }

Value minute(Interp& in, Frame& f) { return get_field(in, f, field(u"minute")); }

// Whole days in the count go to the day of month, the rest to the minute.
Value minute_e(Interp& in, Frame& f) {
  const Value& minutes = f.param(0);
  Value days = arithmetic(in, minutes, names.slash, integer(kMinutesPerDay));
  if (compared(in, days, integer(0)) > 0) {
    Value day_of_month = member(in, f.self, names.day);
    member(in, f.self, names.day_e, {arithmetic(in, day_of_month, names.plus, days)});
  }
  set_field(in, f, field(u"minute"), arithmetic(in, minutes, names.percent, integer(kMinutesPerDay)));
  return get_field(in, f, field(u"minute"));
}

Value second(Interp& in, Frame& f) { return get_field(in, f, field(u"second")); }
Value second_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"second")); }
Value millisecond(Interp& in, Frame& f) { return get_field(in, f, field(u"millisecond")); }
Value millisecond_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"millisecond")); }

Value zoneoffset(Interp& in, Frame& f) { return get_field(in, f, field(u"zoneoffset")); }
Value dstoffset(Interp& in, Frame& f) { return get_field(in, f, field(u"dstoffset")); }
Value dstoffset_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"dstoffset")); }

Value yearwoy(Interp& in, Frame& f) { return get_field(in, f, field(u"yearwoy")); }
Value yearwoy_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"yearwoy")); }
Value dowlocal(Interp& in, Frame& f) { return get_field(in, f, field(u"dowlocal")); }
Value dowlocal_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"dowlocal")); }
Value extendedyear(Interp& in, Frame& f) { return get_field(in, f, field(u"extendedyear")); }
Value extendedyear_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"extendedyear")); }
Value julianday(Interp& in, Frame& f) { return get_field(in, f, field(u"julianday")); }
Value julianday_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"julianday")); }
Value millisecondsinday(Interp& in, Frame& f) { return get_field(in, f, field(u"millisecondsinday")); }
Value millisecondsinday_e(Interp& in, Frame& f) { return set_read_back(in, f, field(u"millisecondsinday")); }

// The first day of the week is an attribute of the calendar, not a field.
Value firstdayofweek(Interp& in, Frame& f) { return first_day_of_week(in, f); }
Value firstdayofweek_e(Interp& in, Frame& f) {
  inherited(in, f, names.setattr, {field_constant(in, names.ucal_firstDayOfWeek), f.param(0)});
  return first_day_of_week(in, f);
}

}  // namespace date_module::body
