// The date's time zone: set by identifier, GMT mode (the zone being "GMT";
// nothing else is stored) and daylight saving.
#include "module/bodies.h"

namespace date_module::body {

namespace {

const std::u16string_view kGMT = u"GMT";

}  // namespace

// timezone=(when::string) -> the zone identifier the engine reports
// afterwards. The date keeps its moment: fields written but not yet resolved
// are read in the zone they were written in, not in the new one.
Value timezone_e(Interp& in, Frame& f) {
  resolve_moment(in, f);
  inherited(in, f, names.settimezone, {f.param(0)});
  return member(in, f.self, names.timeZone);
}

// gmt() -> whether the zone identifier is "GMT" (not merely a zero offset).
Value gmt(Interp& in, Frame& f) {
  Value zone = inherited(in, f, names.timeZone);
  return Value::boolean(same_value(in, zone, TIVOK9_DATE_TEXT(kGMT)));
}

// gmt=(to::boolean) -> to. Leaving GMT goes to the default zone, not back to
// the zone the date had before; a date already in the asked mode is left alone.
Value gmt_e(Interp& in, Frame& f) {
  const Value& to = f.param(0);
  bool to_gmt = to.as_bool();
  if (same_value(in, member(in, f.self, names.gmt), to)) return to;
  Value zone = to_gmt ? TIVOK9_DATE_TEXT(kGMT) : member(in, free_call(in, names.date), names.timeZone);
  member(in, f.self, names.timezone_e, {zone});
  return to;
}

// dst() -> whether daylight saving time is in effect at the date's moment.
Value dst(Interp& in, Frame& f) { return member(in, f.self, names.inDaylightTime); }

}  // namespace date_module::body
