// The moment of a date as a number counted from 1970-01-01 00:00:00 GMT.
#include "host/arithmetic.h"
#include "module/bodies.h"

namespace date_module::body {

namespace {

constexpr double kMillisPerSecond = 1000.0;

// -> the engine's moment in seconds, fraction kept (a decimal).
Value seconds(Interp& in, Frame& f) {
  return arithmetic(in, inherited(in, f, names.time), names.slash, Value::decimal(kMillisPerSecond));
}

}  // namespace

// asInteger() -> whole seconds, as the host's integer conversion makes them.
Value asinteger(Interp& in, Frame& f) { return free_call(in, names.integer, {seconds(in, f)}); }

// asDecimal() -> seconds with the milliseconds as the fraction.
Value asdecimal(Interp& in, Frame& f) { return as_decimal(in, seconds(in, f)); }

// asRaw() -> milliseconds, exactly as the engine holds them.
Value asraw(Interp& in, Frame& f) { return inherited(in, f, names.time); }

}  // namespace date_module::body
