// Dates from a count of seconds since 1970 or from another date, and parse,
// which re-reads a text into an existing date with one pattern.
#include <limits>

#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

constexpr double kMillisPerSecond = 1000.0;
constexpr std::u16string_view kDefaultParseFormat = u"yyyy-MM-dd HH:mm:ss";

// locale parameter -> the engine started at the current moment in that
// locale (or the default one), in the default zone.
void start_engine(Interp& in, Frame& f, const Value& locale_param) {
  inherited(in, f, names.oncreate, {locale_or_default(in, locale_param)});
}

// Whole seconds reach the engine as integer milliseconds, which it refuses
// where a decimal would round them (beyond 2^53); other counts, and those
// too large for integer milliseconds (far beyond the range), as decimals.
Value from_seconds(Interp& in, Frame& f) {
  start_engine(in, f, f.param(1));
  const Value& seconds = f.param(0);
  constexpr int64_t kMostSeconds = std::numeric_limits<int64_t>::max() / 1000;
  bool whole =
      seconds.is(Kind::Integer) && seconds.as_int() >= -kMostSeconds && seconds.as_int() <= kMostSeconds;
  Value scale = whole ? integer(1000) : Value::decimal(kMillisPerSecond);
  Value millis = arithmetic(in, seconds, names.star, scale);
  inherited(in, f, names.time_e, {millis});
  return f.self;
}

}  // namespace

// onCreate(date::integer, -locale::locale) -> the moment that many seconds after 1970.
Value oncreate_from_integer(Interp& in, Frame& f) { return from_seconds(in, f); }

// onCreate(date::decimal, -locale::locale) -> the same, to the millisecond.
Value oncreate_from_decimal(Interp& in, Frame& f) { return from_seconds(in, f); }

// onCreate(date::date, -locale::locale) -> the source's moment and zone. The
// locale is the given or default one, and the source's own format and
// cleared mark stay behind.
Value oncreate_from_date(Interp& in, Frame& f) {
  const Value& source = f.param(0);
  start_engine(in, f, f.param(1));
  inherited(in, f, names.time_e, {member(in, source, names.asraw)});
  member(in, f.self, names.timezone_e, {member(in, source, names.timeZone)});
  return f.self;
}

// parse(input::string, -format::any, -locale::locale) -> whether the engine
// read anything. Fields the pattern does not cover keep their values; a
// failed parse marks the date as cleared.
Value parse(Interp& in, Frame& f) {
  Value format = f.param(1).is_void() ? TIVOK9_DATE_TEXT(kDefaultParseFormat) : f.param(1);
  Value locale = locale_or_default(in, f.param(2));
  Value pattern = member(in, f.self, names.fixformat, {format});
  Value position = inherited(in, f, names.parse, {f.param(0), pattern, locale});
  bool read_nothing = position.as_int() == 0;
  member(in, f.self, names.clear_member_e, {Value::boolean(read_nothing)});
  return Value::boolean(!read_nothing);
}

}  // namespace date_module::body
