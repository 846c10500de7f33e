// The named field accessors: one getter and (but for zoneOffset) one setter
// a calendar field, each bound to the field its name selects in the field
// table and reaching the engine's get and set directly, without a selector call.
#include "fields/field_table.h"
#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

// Each field's accessors are made for it, so that their calls are call
// sites of their own, each of which remembers that field's constant.

// field -> its value as the engine holds it.
template <Tag Names::*constant>
Value get_field(Interp& in, Frame& f) {
  return inherited(in, f, names.get, {field_constant(in, names.*constant)});
}

// field, value -> the field written; the value goes to the engine as given.
template <Tag Names::*constant>
void set_field(Interp& in, Frame& f, const Value& value) {
  inherited(in, f, names.set, {field_constant(in, names.*constant), value});
}

// Plain setter: writes the field and returns void.
template <Tag Names::*constant>
Value set_plain(Interp& in, Frame& f) {
  set_field<constant>(in, f, f.param(0));
  return Value();
}

// Read-back setter: writes the field and returns it as the engine resolved it.
template <Tag Names::*constant>
Value set_read_back(Interp& in, Frame& f) {
  set_field<constant>(in, f, f.param(0));
  return get_field<constant>(in, f);
}

// 0 is the engine's first half of the day, 1 the second.
Value ampm_is(Interp& in, Frame& f, int64_t half) {
  return Value::boolean(same_value(in, get_field<field(u"ampm")>(in, f), integer(half)));
}

// Writes `half` when the boolean argument is true, the other half otherwise.
Value set_ampm_to(Interp& in, Frame& f, int64_t half) {
  int64_t written = f.param(0).as_bool() ? half : 1 - half;
  set_field<field(u"ampm")>(in, f, integer(written));
  return Value();
}

Value first_day_of_week(Interp& in, Frame& f) {
  return inherited(in, f, names.getattr, {field_constant(in, names.ucal_firstDayOfWeek)});
}

constexpr int64_t kMinutesPerDay = 1440;

}  // namespace

Value era(Interp& in, Frame& f) { return get_field<field(u"era")>(in, f); }
Value era_e(Interp& in, Frame& f) {
  set_field<field(u"era")>(in, f, f.param(0));
  return f.param(0);
}

Value year(Interp& in, Frame& f) { return get_field<field(u"year")>(in, f); }
Value year_e(Interp& in, Frame& f) { return set_plain<field(u"year")>(in, f); }

// Scripts number months from 1, the engine from 0.
Value month_e(Interp& in, Frame& f) {
  Value engine_month = arithmetic(in, f.param(0), names.minus, integer(1));
  set_field<field(u"month")>(in, f, engine_month);
  return Value();
}

Value week(Interp& in, Frame& f) { return get_field<field(u"week")>(in, f); }
Value week_e(Interp& in, Frame& f) { return set_plain<field(u"week")>(in, f); }
Value weekofyear(Interp& in, Frame& f) { return get_field<field(u"weekofyear")>(in, f); }
Value weekofyear_e(Interp& in, Frame& f) { return set_plain<field(u"weekofyear")>(in, f); }
Value weekofmonth(Interp& in, Frame& f) { return get_field<field(u"weekofmonth")>(in, f); }
Value weekofmonth_e(Interp& in, Frame& f) { return set_plain<field(u"weekofmonth")>(in, f); }

Value day(Interp& in, Frame& f) { return get_field<field(u"day")>(in, f); }
Value day_e(Interp& in, Frame& f) { return set_plain<field(u"day")>(in, f); }
Value dayofmonth(Interp& in, Frame& f) { return get_field<field(u"dayofmonth")>(in, f); }
Value dayofmonth_e(Interp& in, Frame& f) { return set_plain<field(u"dayofmonth")>(in, f); }
Value dayofyear(Interp& in, Frame& f) { return get_field<field(u"dayofyear")>(in, f); }
Value dayofyear_e(Interp& in, Frame& f) { return set_plain<field(u"dayofyear")>(in, f); }
Value dayofweek(Interp& in, Frame& f) { return get_field<field(u"dayofweek")>(in, f); }
Value dayofweek_e(Interp& in, Frame& f) { return set_plain<field(u"dayofweek")>(in, f); }
Value dayofweekinmonth(Interp& in, Frame& f) { return get_field<field(u"dayofweekinmonth")>(in, f); }
Value dayofweekinmonth_e(Interp& in, Frame& f) { return set_plain<field(u"dayofweekinmonth")>(in, f); }

Value ampm(Interp& in, Frame& f) { return get_field<field(u"ampm")>(in, f); }
Value ampm_e(Interp& in, Frame& f) { return set_plain<field(u"ampm")>(in, f); }
Value am(Interp& in, Frame& f) { return ampm_is(in, f, 0); }
Value am_e(Interp& in, Frame& f) { return set_ampm_to(in, f, 0); }
Value pm(Interp& in, Frame& f) { return ampm_is(in, f, 1); }
Value pm_e(Interp& in, Frame& f) { return set_ampm_to(in, f, 1); }

Value hour(Interp& in, Frame& f) { return get_field<field(u"hour")>(in, f); }
Value hour_e(Interp& in, Frame& f) { return set_plain<field(u"hour")>(in, f); }
Value hourofday(Interp& in, Frame& f) { return get_field<field(u"hourofday")>(in, f); }
Value hourofday_e(Interp& in, Frame& f) { return set_plain<field(u"hourofday")>(in, f); }
Value hourofampm(Interp& in, Frame& f) { return get_field<field(u"hourofampm")>(in, f); }
Value hourofampm_e(Interp& in, Frame& f) { return set_plain<field(u"hourofampm")>(in, f); }

Value minute(Interp& in, Frame& f) { return get_field<field(u"minute")>(in, f); }

// Whole days in the count go to the day of month, the rest to the minute.
Value minute_e(Interp& in, Frame& f) {
  const Value& minutes = f.param(0);
  Value days = arithmetic(in, minutes, names.slash, integer(kMinutesPerDay));
  if (compared(in, days, integer(0)) > 0) {
    Value day_of_month = member(in, f.self, names.day);
    member(in, f.self, names.day_e, {arithmetic(in, day_of_month, names.plus, days)});
  }
  set_field<field(u"minute")>(in, f, arithmetic(in, minutes, names.percent, integer(kMinutesPerDay)));
  return get_field<field(u"minute")>(in, f);
}

Value second(Interp& in, Frame& f) { return get_field<field(u"second")>(in, f); }
Value second_e(Interp& in, Frame& f) { return set_read_back<field(u"second")>(in, f); }
Value millisecond(Interp& in, Frame& f) { return get_field<field(u"millisecond")>(in, f); }
Value millisecond_e(Interp& in, Frame& f) { return set_read_back<field(u"millisecond")>(in, f); }

Value zoneoffset(Interp& in, Frame& f) { return get_field<field(u"zoneoffset")>(in, f); }
Value dstoffset(Interp& in, Frame& f) { return get_field<field(u"dstoffset")>(in, f); }
Value dstoffset_e(Interp& in, Frame& f) { return set_read_back<field(u"dstoffset")>(in, f); }

Value yearwoy(Interp& in, Frame& f) { return get_field<field(u"yearwoy")>(in, f); }
Value yearwoy_e(Interp& in, Frame& f) { return set_read_back<field(u"yearwoy")>(in, f); }
Value dowlocal(Interp& in, Frame& f) { return get_field<field(u"dowlocal")>(in, f); }
Value dowlocal_e(Interp& in, Frame& f) { return set_read_back<field(u"dowlocal")>(in, f); }
Value extendedyear(Interp& in, Frame& f) { return get_field<field(u"extendedyear")>(in, f); }
Value extendedyear_e(Interp& in, Frame& f) { return set_read_back<field(u"extendedyear")>(in, f); }
Value julianday(Interp& in, Frame& f) { return get_field<field(u"julianday")>(in, f); }
Value julianday_e(Interp& in, Frame& f) { return set_read_back<field(u"julianday")>(in, f); }
Value millisecondsinday(Interp& in, Frame& f) { return get_field<field(u"millisecondsinday")>(in, f); }
Value millisecondsinday_e(Interp& in, Frame& f) { return set_read_back<field(u"millisecondsinday")>(in, f); }

// The first day of the week is an attribute of the calendar, not a field.
Value firstdayofweek(Interp& in, Frame& f) { return first_day_of_week(in, f); }
Value firstdayofweek_e(Interp& in, Frame& f) {
  inherited(in, f, names.setattr, {field_constant(in, names.ucal_firstDayOfWeek), f.param(0)});
  return first_day_of_week(in, f);
}

}  // namespace date_module::body
