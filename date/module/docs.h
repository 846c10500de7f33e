// The documentation comments registered with the type and its methods,
// exactly as they stand in the source, markers and indentation included.
#pragma once

namespace date_module::docs {

// The extern is needed: a const pointer without it would demand an initialiser in each file that
// includes this header. Only the pointer's type is known here, so sizeof gives the size of a
// pointer and the length has to be found from the closing zero.
extern const char16_t* const type;
// The four creators share one method name, so the number is all that tells these constants apart;
// match each to its overload by parameter type.
extern const char16_t* const oncreate86;
extern const char16_t* const oncreate92;
extern const char16_t* const oncreate98;
extern const char16_t* const oncreate104;
extern const char16_t* const asstring;
extern const char16_t* const asinteger;
extern const char16_t* const asdecimal;
extern const char16_t* const asraw;
extern const char16_t* const add;
extern const char16_t* const roll;
extern const char16_t* const clear;
extern const char16_t* const get;
// Names such as max, min and set also exist in std, so write them with docs:: and do not pull in
// the namespace.
extern const char16_t* const max;
extern const char16_t* const min;
extern const char16_t* const set;
extern const char16_t* const era;
extern const char16_t* const year;
// Looked up with its "_e"; there is no plain month constant here.
extern const char16_t* const month_e;
extern const char16_t* const week;
extern const char16_t* const weekofyear;
extern const char16_t* const weekofmonth;
extern const char16_t* const day;
extern const char16_t* const dayofmonth;
extern const char16_t* const dayofyear;
extern const char16_t* const dayofweek;
extern const char16_t* const dayofweekinmonth;
extern const char16_t* const ampm;
extern const char16_t* const am;
extern const char16_t* const pm;
extern const char16_t* const hour;
extern const char16_t* const hourofday;
extern const char16_t* const hourofampm;
extern const char16_t* const minute;
extern const char16_t* const second;
extern const char16_t* const millisecond;
extern const char16_t* const zoneoffset;
extern const char16_t* const dstoffset;
extern const char16_t* const yearwoy;
extern const char16_t* const dowlocal;
extern const char16_t* const extendedyear;
extern const char16_t* const julianday;
extern const char16_t* const millisecondsinday;
extern const char16_t* const firstdayofweek;
extern const char16_t* const fixformat;
extern const char16_t* const minutesbetween;
extern const char16_t* const hoursbetween;
extern const char16_t* const secondsbetween;
extern const char16_t* const daysbetween;
extern const char16_t* const businessdaysbetween;
extern const char16_t* const getfield;
// Describes a creator that takes null, not a missing text; a row without documentation uses
// kNoDoc.
extern const char16_t* const date_null;

}  // namespace date_module::docs
