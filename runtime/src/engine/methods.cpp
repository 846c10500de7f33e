// Interface: the bodies of the `ucal` methods, each calling one operation
// of the rules (which chooses a shortcut where one applies).
#include "engine/methods.h"

#include <limits>

#include "engine/arguments.h"
#include "engine/calendar.h"
#include "engine/fast_paths.h"
#include "engine/fast_resolve.h"
#include "engine/field_rules.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"
#include "engine/text_io.h"
#include "engine/zones.h"
#include "tivok9/runtime.h"

namespace tivok9::engine::methods {

// Operation names as views of known length: a view made from a bare
// literal of char16_t counts its characters at run time.
using namespace std::string_view_literals;

namespace {

// Script arguments are read from the frame by position, converted to ICU types by the argument
// helpers, and applied to the calendar held by the frame's self. ICU calls made here that report a
// status go through check, so a failure carries the script-level name of the operation. Bodies
// that only change the calendar return an empty Value; the others wrap their answer in one. Apart
// from the arguments, the state shared between calls is the calendar itself, so what one method
// writes the next one reads.
UCalendar* self_calendar(const Frame& f) { return calendar_of(f.self).get(); }

double moment(UCalendar* calendar, std::u16string_view operation) {
  UErrorCode status = U_ZERO_ERROR;
  double millis = ucal_getMillis(calendar, &status);
  check(status, operation);
  return millis;
}

// The ACTUAL limits passed in by min and max depend on the calendar's present moment: for the day
// of the month in February 2024 the maximum is 29, not the 31 a fixed limit would give.
Value limit(const Frame& f, UCalendarLimitType type, std::u16string_view operation) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_getLimit(self_calendar(f), field_arg(f.param(0), operation), type, &status);
  check(status, operation);
  return Value::integer(value);
}

}  // namespace

Value on_create(Interp&, Frame& f) {
  const Value& given = f.param(0);
  // An omitted locale arrives as void, as the parameter is optional, and is replaced before
  // locale_arg sees it.
  Value locale = given.is_void() ? locale_default() : given;
  f.self.as_object().set_native(Calendar::open(locale_arg(locale), now_millis()));
  return f.self;
}

// ucal_get works out fields written earlier before it answers, so a day 32 set in January reads
// back as 1, and the month as February.
Value get(Interp&, Frame& f) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t value = ucal_get(self_calendar(f), field_arg(f.param(0), u"ucal->get"sv), &status);
  check(status, u"ucal->get"sv);
  return Value::integer(value);
}

Value set(Interp&, Frame& f) {
  // Converted in a statement of its own, so that a bad field is reported before a bad value; C++
  // fixes no order among the arguments of the call below.
  UCalendarDateFields field = field_arg(f.param(0), u"ucal->set"sv);
  set_field(self_calendar(f), field, field_value_arg(f.param(1), u"ucal->set"sv));
  return {};
}

Value add(Interp&, Frame& f) {
  UCalendarDateFields field = field_arg(f.param(0), u"ucal->add"sv);
  add_field(self_calendar(f), field, integer_arg(f.param(1)));
  return {};
}

Value roll(Interp&, Frame& f) {
  UCalendarDateFields field = field_arg(f.param(0), u"ucal->roll"sv);
  roll_field(self_calendar(f), field, integer_arg(f.param(1)));
  return {};
}

Value clear(Interp&, Frame& f) {
  clear_field(self_calendar(f), field_arg(f.param(0), u"ucal->clear"sv));
  return {};
}

Value min(Interp&, Frame& f) { return limit(f, UCAL_ACTUAL_MINIMUM, u"ucal->min"sv); }

Value max(Interp&, Frame& f) { return limit(f, UCAL_ACTUAL_MAXIMUM, u"ucal->max"sv); }

Value time(Interp&, Frame& f) {
  UCalendar* calendar = self_calendar(f);
  // An empty result from the shortcut is no failure: it leaves the answer to ICU.
  if (fast_paths_enabled())
    if (std::optional<double> resolved = resolve_written_fields(calendar)) return Value::decimal(*resolved);
  return Value::decimal(moment(calendar, u"ucal->time"sv));
}

Value set_time(Interp&, Frame& f) {
  set_moment(self_calendar(f), decimal_arg(f.param(0)), u"ucal->time="sv);
  return {};
}

Value set_time_integer(Interp&, Frame& f) {
  int64_t millis = integer_arg(f.param(0));
  auto as_double = static_cast<double>(millis);
  // Must come before the cast back to int64_t: the largest int64_t rounds up to 2^63 as a double,
  // which no longer fits the type, and casting it would be undefined.
  require_moment(as_double, u"ucal->time="sv);
  // 9007199254740993 (2^53 + 1) becomes 9007199254740992 as a double and is refused here, while
  // 9007199254740994 survives the round trip.
  if (static_cast<int64_t>(as_double) != millis) {  // beyond 2^53, where a moment has no exact double
    fail(code::kInvalidParameter,
         u"ucal->time=: the moment " + utf16(std::to_string(millis)) + u" ms has no exact representation");
  }
  set_moment(self_calendar(f), as_double, u"ucal->time="sv);
  return {};
}

Value difference(Interp&, Frame& f) {
  double target = decimal_arg(f.param(0));
  UCalendarDateFields field = field_arg(f.param(1), u"ucal->difference"sv);
  // The target is not written through set_moment, which would check it, so its range is checked
  // here.
  require_moment(target, u"ucal->difference"sv);
  return Value::integer(field_difference(self_calendar(f), target, field, u"ucal->difference"sv));
}

Value format(Interp&, Frame& f) {
  const std::u16string& pattern = string_arg(f.param(0));
  return Value::string(format_calendar(self_calendar(f), pattern, locale_arg(f.param(1))));
}

Value parse(Interp&, Frame& f) {
  const std::u16string& text = string_arg(f.param(0));
  const std::u16string& pattern = string_arg(f.param(1));
  const std::string& locale = locale_arg(f.param(2));
  return Value::integer(parse_into(calendar_of(f.self), text, pattern, locale));
}

Value time_zone(Interp&, Frame& f) {
  UCalendar* calendar = self_calendar(f);
  return Value::string(
      read_icu_string(u"ucal->timeZone"sv, [&](UChar* buffer, int32_t capacity, UErrorCode* status) {
        return ucal_getTimeZoneID(calendar, buffer, capacity, status);
      }));
}

Value set_time_zone(Interp&, Frame& f) {
  switch_zone(self_calendar(f), string_arg(f.param(0)));
  return {};
}

Value in_daylight_time(Interp&, Frame& f) {
  // Qualified because the plain name would find this method body, which hides the engine's
  // function.
  return Value::boolean(engine::in_daylight_time(self_calendar(f)));
}

Value get_attribute(Interp&, Frame& f) {
  UCalendarAttribute attribute = attribute_arg(f.param(0), u"ucal->getattr"sv);
  return Value::integer(ucal_getAttribute(self_calendar(f), attribute));
}

Value set_attribute(Interp&, Frame& f) {
  UCalendarAttribute attribute = attribute_arg(f.param(0), u"ucal->setattr"sv);
  // What counts as a valid value depends on the attribute, so the attribute is converted first.
  // ucal_setAttribute reports no status, so a bad argument has to be refused before it.
  int32_t value = attribute_value_arg(attribute, f.param(1), u"ucal->setattr"sv);
  ucal_setAttribute(self_calendar(f), attribute, value);
  return {};
}

Value as_copy(Interp&, Frame& f) {
  calendar_of(f.self);  // a copy of an object without a calendar yet gets this one's
  return Value::object(f.self.as_object().copy());
}

Value on_compare(Interp&, Frame& f) {
  const Value& other = f.param(0);
  if (!other.is(Kind::Object)) fail_type_constraint(u"ucal");
  double mine = moment(self_calendar(f), u"ucal->oncompare"sv);
  double theirs = moment(calendar_of(other).get(), u"ucal->oncompare"sv);
  // Compared rather than subtracted, so the result is exactly -1, 0 or 1 however far apart the
  // moments lie.
  return Value::integer(mine < theirs ? -1 : mine > theirs ? 1 : 0);
}

}  // namespace tivok9::engine::methods
