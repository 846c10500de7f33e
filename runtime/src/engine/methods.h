// Interface: the bodies of the `ucal` methods, in the runtime's entry
// signature.
#pragma once

#include "tivok9/records.h"

namespace tivok9::engine::methods {

Value on_create(Interp&, Frame& f);         // onCreate(locale::locale = locale_default())
Value get(Interp&, Frame& f);               // get(field::integer) -> integer
Value set(Interp&, Frame& f);               // set(field::integer, value::any)
Value add(Interp&, Frame& f);               // add(field::integer, amount::integer)
Value roll(Interp&, Frame& f);              // roll(field::integer, amount::integer)
Value clear(Interp&, Frame& f);             // clear(field::integer)
Value min(Interp&, Frame& f);               // min(field::integer) -> integer, at this moment
Value max(Interp&, Frame& f);               // max(field::integer) -> integer, at this moment
Value time(Interp&, Frame& f);              // time() -> decimal ms since 1970
Value set_time(Interp&, Frame& f);          // time=(ms::decimal)
Value set_time_integer(Interp&, Frame& f);  // time=(ms::integer)
Value difference(Interp&, Frame& f);        // difference(target::decimal, field::integer) -> integer
Value format(Interp&, Frame& f);            // format(pattern::string, locale::locale) -> string
Value parse(Interp&, Frame& f);             // parse(text, pattern, locale) -> position reached, 0 on failure
Value time_zone(Interp&, Frame& f);         // timeZone() -> string
Value set_time_zone(Interp&, Frame& f);     // settimezone(id::string)
Value in_daylight_time(Interp&, Frame& f);  // inDaylightTime() -> boolean
Value get_attribute(Interp&, Frame& f);     // getattr(attr::integer) -> integer
Value set_attribute(Interp&, Frame& f);     // setattr(attr::integer, value::integer)
Value as_copy(Interp&, Frame& f);           // asCopy() -> an independent object of the same type
Value on_compare(Interp&, Frame& f);        // oncompare(other::ucal) -> -1, 0 or 1 by moment

// Where an operation of the engine ends: the dates it reached (its target,
// its arguments, what it returns) settle into their compact form.
void settle_calendars(const Frame& f, const Value& result);

// A body as it is registered: the body, then its dates settled.
template <MethodFn body>
Value operation(Interp& in, Frame& f) {
  Value result = body(in, f);
  settle_calendars(f, result);
  return result;
}

}  // namespace tivok9::engine::methods
