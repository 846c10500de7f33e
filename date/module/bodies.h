// The method bodies behind the records, one a record, named after the
// record (".e." is "_e", "+" and "-" are op_plus and op_minus, the free
// method `date` is date_null). Each subsystem folder defines its own.
#pragma once

#include "host/host.h"

namespace date_module::body {

Value oncreate(Interp&, Frame&);  // 1: onCreate
Value oncreate86(Interp&, Frame&);  // 2: onCreate
Value oncreate92(Interp&, Frame&);  // 3: onCreate
Value oncreate98(Interp&, Frame&);  // 4: onCreate
Value oncreate104(Interp&, Frame&);  // 5: onCreate
Value acceptdeserializedelement(Interp&, Frame&);  // 6: acceptDeserializedElement
Value serializationelements(Interp&, Frame&);  // 7: serializationElements
Value asstring(Interp&, Frame&);  // 8: asString
Value asinteger(Interp&, Frame&);  // 9: asInteger
Value asdecimal(Interp&, Frame&);  // 10: asDecimal
Value asraw(Interp&, Frame&);  // 11: asRaw
Value add(Interp&, Frame&);  // 12: add
Value roll(Interp&, Frame&);  // 13: roll
Value clear(Interp&, Frame&);  // 14: clear
Value get(Interp&, Frame&);  // 15: get
Value max(Interp&, Frame&);  // 16: max
Value min(Interp&, Frame&);  // 17: min
Value parse(Interp&, Frame&);  // 18: parse
Value format(Interp&, Frame&);  // 19: format
Value format180(Interp&, Frame&);  // 20: format
Value format183(Interp&, Frame&);  // 21: format
Value difference(Interp&, Frame&);  // 22: difference
Value rawdiff(Interp&, Frame&);  // 23: rawdiff
Value set(Interp&, Frame&);  // 24: set
Value getformat(Interp&, Frame&);  // 25: getformat
Value setformat(Interp&, Frame&);  // 26: setformat
Value subtract(Interp&, Frame&);  // 27: subtract
Value time(Interp&, Frame&);  // 28: time
Value op_plus(Interp&, Frame&);  // 29: +
Value op_plus229(Interp&, Frame&);  // 30: +
Value op_minus(Interp&, Frame&);  // 31: -
Value timezone_e(Interp&, Frame&);  // 32: timezone=
Value gmt(Interp&, Frame&);  // 33: gmt
Value gmt_e(Interp&, Frame&);  // 34: gmt=
Value dst(Interp&, Frame&);  // 35: dst
Value era(Interp&, Frame&);  // 36: era
Value era_e(Interp&, Frame&);  // 37: era=
Value year(Interp&, Frame&);  // 38: year
Value year_e(Interp&, Frame&);  // 39: year=
Value month_e(Interp&, Frame&);  // 40: month=
Value month(Interp&, Frame&);  // 41: month
Value week(Interp&, Frame&);  // 42: week
Value week_e(Interp&, Frame&);  // 43: week=
Value weekofyear(Interp&, Frame&);  // 44: weekOfYear
Value weekofyear_e(Interp&, Frame&);  // 45: weekOfYear=
Value weekofmonth(Interp&, Frame&);  // 46: weekOfMonth
Value weekofmonth_e(Interp&, Frame&);  // 47: weekOfMonth=
Value day(Interp&, Frame&);  // 48: day
Value day_e(Interp&, Frame&);  // 49: day=
Value dayofmonth(Interp&, Frame&);  // 50: dayOfMonth
Value dayofmonth_e(Interp&, Frame&);  // 51: dayOfMonth=
Value dayofyear(Interp&, Frame&);  // 52: dayOfYear
Value dayofyear_e(Interp&, Frame&);  // 53: dayOfYear=
Value dayofweek(Interp&, Frame&);  // 54: dayOfWeek
Value dayofweek_e(Interp&, Frame&);  // 55: dayOfWeek=
Value dayofweekinmonth(Interp&, Frame&);  // 56: dayOfWeekInMonth
Value dayofweekinmonth_e(Interp&, Frame&);  // 57: dayOfWeekInMonth=
Value ampm(Interp&, Frame&);  // 58: AMPM
Value ampm_e(Interp&, Frame&);  // 59: AMPM=
Value am(Interp&, Frame&);  // 60: AM
Value am_e(Interp&, Frame&);  // 61: AM=
Value pm(Interp&, Frame&);  // 62: PM
Value pm_e(Interp&, Frame&);  // 63: PM=
Value hour(Interp&, Frame&);  // 64: hour
Value hour_e(Interp&, Frame&);  // 65: hour=
Value hourofday(Interp&, Frame&);  // 66: hourOfDay
Value hourofday_e(Interp&, Frame&);  // 67: hourOfDay=
Value hourofampm(Interp&, Frame&);  // 68: hourOfAMPM
Value hourofampm_e(Interp&, Frame&);  // 69: hourOfAMPM=
Value minute(Interp&, Frame&);  // 70: minute
Value minute_e(Interp&, Frame&);  // 71: minute=
Value second(Interp&, Frame&);  // 72: second
Value second_e(Interp&, Frame&);  // 73: second=
Value millisecond(Interp&, Frame&);  // 74: millisecond
Value millisecond_e(Interp&, Frame&);  // 75: millisecond=
Value zoneoffset(Interp&, Frame&);  // 76: zoneOffset
Value dstoffset(Interp&, Frame&);  // 77: dstOffset
Value dstoffset_e(Interp&, Frame&);  // 78: dstOffset=
Value yearwoy(Interp&, Frame&);  // 79: yearWOY
Value yearwoy_e(Interp&, Frame&);  // 80: yearWOY=
Value dowlocal(Interp&, Frame&);  // 81: dowLocal
Value dowlocal_e(Interp&, Frame&);  // 82: dowLocal=
Value extendedyear(Interp&, Frame&);  // 83: extendedYear
Value extendedyear_e(Interp&, Frame&);  // 84: extendedYear=
Value julianday(Interp&, Frame&);  // 85: julianDay
Value julianday_e(Interp&, Frame&);  // 86: julianDay=
Value millisecondsinday(Interp&, Frame&);  // 87: millisecondsInDay
Value millisecondsinday_e(Interp&, Frame&);  // 88: millisecondsInDay=
Value firstdayofweek(Interp&, Frame&);  // 89: firstDayOfWeek
Value firstdayofweek_e(Interp&, Frame&);  // 90: firstDayOfWeek=
Value fixformat(Interp&, Frame&);  // 91: fixformat
Value minutesbetween(Interp&, Frame&);  // 92: minutesBetween
Value hoursbetween(Interp&, Frame&);  // 93: hoursBetween
Value secondsbetween(Interp&, Frame&);  // 94: secondsBetween
Value daysbetween(Interp&, Frame&);  // 95: daysBetween
Value businessdaysbetween(Interp&, Frame&);  // 96: businessDaysBetween
Value pdifference(Interp&, Frame&);  // 97: pDifference
Value getfield(Interp&, Frame&);  // 98: getfield
Value getfield433(Interp&, Frame&);  // 99: getfield
Value getfield453(Interp&, Frame&);  // 100: getfield
Value date_null(Interp&, Frame&);  // 101: date

}  // namespace date_module::body
