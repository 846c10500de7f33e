// The module run function: makes the imported trait and the parent type
// known, then registers the trait, the type and the methods in table order,
// stopping at the first failure and raising it as the run's outcome.
#include "module/registration.h"

#include "module/docs.h"
#include "module/records.h"

namespace date_module {

const RegistrationRow registration_table[] = {
    {&rec_oncreate, nullptr},  //   1 onCreate
    {&rec_oncreate86, docs::oncreate86},  //   2 onCreate
    {&rec_oncreate92, docs::oncreate92},  //   3 onCreate
    {&rec_oncreate98, docs::oncreate98},  //   4 onCreate
    {&rec_oncreate104, docs::oncreate104},  //   5 onCreate
    {&rec_acceptdeserializedelement, nullptr},  //   6 acceptDeserializedElement
    {&rec_serializationelements, nullptr},  //   7 serializationElements
    {&rec_asstring, docs::asstring},  //   8 asString
    {&rec_asinteger, docs::asinteger},  //   9 asInteger
    {&rec_asdecimal, docs::asdecimal},  //  10 asDecimal
    {&rec_asraw, docs::asraw},  //  11 asRaw
    {&rec_add, docs::add},  //  12 add
    {&rec_roll, docs::roll},  //  13 roll
    {&rec_clear, docs::clear},  //  14 clear
    {&rec_get, docs::get},  //  15 get
    {&rec_max, docs::max},  //  16 max
    {&rec_min, docs::min},  //  17 min
    {&rec_parse, nullptr},  //  18 parse
    {&rec_format, nullptr},  //  19 format
    {&rec_format180, nullptr},  //  20 format
    {&rec_format183, nullptr},  //  21 format
    {&rec_difference, nullptr},  //  22 difference
    {&rec_rawdiff, nullptr},  //  23 rawdiff
    {&rec_set, docs::set},  //  24 set
    {&rec_getformat, nullptr},  //  25 getformat
    {&rec_setformat, nullptr},  //  26 setformat
    {&rec_subtract, nullptr},  //  27 subtract
    {&rec_time, nullptr},  //  28 time
    {&rec_op_plus, nullptr},  //  29 +
    {&rec_op_plus229, nullptr},  //  30 +
    {&rec_op_minus, nullptr},  //  31 -
    {&rec_timezone_e, nullptr},  //  32 timezone=
    {&rec_gmt, nullptr},  //  33 gmt
    {&rec_gmt_e, nullptr},  //  34 gmt=
    {&rec_dst, nullptr},  //  35 dst
    {&rec_era, docs::era},  //  36 era
    {&rec_era_e, nullptr},  //  37 era=
    {&rec_year, docs::year},  //  38 year
    {&rec_year_e, nullptr},  //  39 year=
    {&rec_month_e, docs::month_e},  //  40 month=
    {&rec_month, nullptr},  //  41 month
    {&rec_week, docs::week},  //  42 week
    {&rec_week_e, nullptr},  //  43 week=
    {&rec_weekofyear, docs::weekofyear},  //  44 weekOfYear
    {&rec_weekofyear_e, nullptr},  //  45 weekOfYear=
    {&rec_weekofmonth, docs::weekofmonth},  //  46 weekOfMonth
    {&rec_weekofmonth_e, nullptr},  //  47 weekOfMonth=
    {&rec_day, docs::day},  //  48 day
    {&rec_day_e, nullptr},  //  49 day=
    {&rec_dayofmonth, docs::dayofmonth},  //  50 dayOfMonth
    {&rec_dayofmonth_e, nullptr},  //  51 dayOfMonth=
    {&rec_dayofyear, docs::dayofyear},  //  52 dayOfYear
    {&rec_dayofyear_e, nullptr},  //  53 dayOfYear=
    {&rec_dayofweek, docs::dayofweek},  //  54 dayOfWeek
    {&rec_dayofweek_e, nullptr},  //  55 dayOfWeek=
    {&rec_dayofweekinmonth, docs::dayofweekinmonth},  //  56 dayOfWeekInMonth
    {&rec_dayofweekinmonth_e, nullptr},  //  57 dayOfWeekInMonth=
    {&rec_ampm, docs::ampm},  //  58 AMPM
    {&rec_ampm_e, nullptr},  //  59 AMPM=
    {&rec_am, docs::am},  //  60 AM
    {&rec_am_e, nullptr},  //  61 AM=
    {&rec_pm, docs::pm},  //  62 PM
    {&rec_pm_e, nullptr},  //  63 PM=
    {&rec_hour, docs::hour},  //  64 hour
    {&rec_hour_e, nullptr},  //  65 hour=
    {&rec_hourofday, docs::hourofday},  //  66 hourOfDay
    {&rec_hourofday_e, nullptr},  //  67 hourOfDay=
    {&rec_hourofampm, docs::hourofampm},  //  68 hourOfAMPM
    {&rec_hourofampm_e, nullptr},  //  69 hourOfAMPM=
    {&rec_minute, docs::minute},  //  70 minute
    {&rec_minute_e, nullptr},  //  71 minute=
    {&rec_second, docs::second},  //  72 second
    {&rec_second_e, nullptr},  //  73 second=
    {&rec_millisecond, docs::millisecond},  //  74 millisecond
    {&rec_millisecond_e, nullptr},  //  75 millisecond=
    {&rec_zoneoffset, docs::zoneoffset},  //  76 zoneOffset
    {&rec_dstoffset, docs::dstoffset},  //  77 dstOffset
    {&rec_dstoffset_e, nullptr},  //  78 dstOffset=
    {&rec_yearwoy, docs::yearwoy},  //  79 yearWOY
    {&rec_yearwoy_e, nullptr},  //  80 yearWOY=
    {&rec_dowlocal, docs::dowlocal},  //  81 dowLocal
    {&rec_dowlocal_e, nullptr},  //  82 dowLocal=
    {&rec_extendedyear, docs::extendedyear},  //  83 extendedYear
    {&rec_extendedyear_e, nullptr},  //  84 extendedYear=
    {&rec_julianday, docs::julianday},  //  85 julianDay
    {&rec_julianday_e, nullptr},  //  86 julianDay=
    {&rec_millisecondsinday, docs::millisecondsinday},  //  87 millisecondsInDay
    {&rec_millisecondsinday_e, nullptr},  //  88 millisecondsInDay=
    {&rec_firstdayofweek, docs::firstdayofweek},  //  89 firstDayOfWeek
    {&rec_firstdayofweek_e, nullptr},  //  90 firstDayOfWeek=
    {&rec_fixformat, docs::fixformat},  //  91 fixformat
    {&rec_minutesbetween, docs::minutesbetween},  //  92 minutesBetween
    {&rec_hoursbetween, docs::hoursbetween},  //  93 hoursBetween
    {&rec_secondsbetween, docs::secondsbetween},  //  94 secondsBetween
    {&rec_daysbetween, docs::daysbetween},  //  95 daysBetween
    {&rec_businessdaysbetween, docs::businessdaysbetween},  //  96 businessDaysBetween
    {&rec_pdifference, nullptr},  //  97 pDifference
    {&rec_getfield, docs::getfield},  //  98 getfield
    {&rec_getfield433, nullptr},  //  99 getfield
    {&rec_getfield453, nullptr},  // 100 getfield
    {&rec_date_null, docs::date_null},  // 101 date
};
const size_t registration_table_size = std::size(registration_table);

namespace {

void check(const tivok9::Status& status) {
  if (!status.ok()) tivok9::fail(status.code, status.message);
}

}  // namespace

Value run(Interp& in, Frame&) {
  check(init_status());
  check(tivok9::prim_try_load_symbol(&in, names.trait_serializable));
  check(tivok9::prim_register_compiled_trait2(&in, &rec_trait, nullptr));
  check(tivok9::prim_try_load_symbol(&in, names.ucal));
  check(tivok9::prim_register_compiled_type2(&in, &rec_type, docs::type));
  for (const RegistrationRow& row : registration_table)
    check(tivok9::prim_register_compiled_method2(&in, row.record, row.doc));
  return Value();
}

}  // namespace date_module
