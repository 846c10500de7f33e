// The trait, type and method records, in the order of the method table.
#include "module/records.h"

#include "module/bodies.h"

using tivok9::kKeyword;
using tivok9::kOptional;
using tivok9::kPrivate;
using tivok9::kProtected;
using tivok9::kPublic;
using tivok9::kRequired;
using tivok9::member_counts;
using tivok9::MemberEntry;
using tivok9::method_flags;
using tivok9::ParamEntry;
namespace body = date_module::body;

namespace {
const char16_t* const trait_imports[] = {u"trait_serializable", nullptr};
const MemberEntry data_members[] = {{u"clear", 0, 0, 0}, {u"format", 0, 0, 0}};
}  // namespace

DATE_EXPORTED const tivok9::TraitRecord rec_trait __asm__("trait.$$trait.date") = {u"$$trait.date",
                                                                                   trait_imports};
DATE_EXPORTED const tivok9::TypeRecord rec_type __asm__("type.date") = {
    u"date", u"ucal", u"$$trait.date", member_counts(2), data_members, 0};

namespace {
const ParamEntry params_oncreate[] = {{u"year", u"any", kKeyword},    {u"month", u"any", kKeyword},
                                      {u"day", u"any", kKeyword},     {u"hour", u"any", kKeyword},
                                      {u"minute", u"any", kKeyword},  {u"second", u"any", kKeyword},
                                      {u"dateGMT", u"any", kKeyword}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_oncreate86[] = {
    {u"date", u"string", kRequired}, {u"format", u"string", kKeyword}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_oncreate92[] = {{u"date", u"integer", kRequired}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_oncreate98[] = {{u"date", u"decimal", kRequired}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_oncreate104[] = {{u"date", u"date", kRequired}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_acceptdeserializedelement[] = {{u"d", u"serialization_element", kRequired}};
const ParamEntry params_get[] = {{u"field", u"keyword", kRequired}};
const ParamEntry params_max[] = {{u"field", u"keyword", kRequired}};
const ParamEntry params_min[] = {{u"field", u"keyword", kRequired}};
const ParamEntry params_parse[] = {
    {u"input", u"string", kRequired}, {u"format", u"any", kKeyword}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_format180[] = {{u"format", u"string", kRequired}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_format183[] = {{u"format", u"string", kOptional}, {u"locale", u"locale", kKeyword}};
const ParamEntry params_difference[] = {{u"when", u"any", kRequired}};
const ParamEntry params_rawdiff[] = {{u"value", u"decimal", kRequired}, {u"field", u"integer", kRequired}};
const ParamEntry params_setformat[] = {{u"str", u"string", kRequired}};
const ParamEntry params_op_plus[] = {{u"when", u"integer", kRequired}};
const ParamEntry params_op_plus229[] = {{u"when", u"duration", kRequired}};
const ParamEntry params_op_minus[] = {{u"when", u"date", kRequired}};
const ParamEntry params_timezone_e[] = {{u"when", u"string", kRequired}};
const ParamEntry params_gmt_e[] = {{u"to", u"boolean", kRequired}};
const ParamEntry params_era_e[] = {{u"rhs", u"integer", kRequired}};
const ParamEntry params_year_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_month_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_month[] = {
    {u"long", u"Boolean", kKeyword}, {u"short", u"Boolean", kKeyword}, {u"days", u"Boolean", kKeyword}};
const ParamEntry params_week_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_weekofyear_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_weekofmonth_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_day_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_dayofmonth_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_dayofyear_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_dayofweek_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_dayofweekinmonth_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_ampm_e[] = {{u"rhs", u"integer", kRequired}};
const ParamEntry params_am_e[] = {{u"b", u"boolean", kRequired}};
const ParamEntry params_pm_e[] = {{u"b", u"boolean", kRequired}};
const ParamEntry params_hour_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_hourofday_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_hourofampm_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_minute_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_second_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_millisecond_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_dstoffset_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_yearwoy_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_dowlocal_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_extendedyear_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_julianday_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_millisecondsinday_e[] = {{u"rhs", u"any", kRequired}};
const ParamEntry params_firstdayofweek_e[] = {{u"to", u"integer", kRequired}};
const ParamEntry params_fixformat[] = {{u"format", u"string", kRequired}};
const ParamEntry params_minutesbetween[] = {{u"other", u"date", kRequired}};
const ParamEntry params_hoursbetween[] = {{u"other", u"date", kRequired}};
const ParamEntry params_secondsbetween[] = {{u"other", u"date", kRequired}};
const ParamEntry params_daysbetween[] = {{u"other", u"date", kRequired}};
const ParamEntry params_businessdaysbetween[] = {{u"that", u"date", kRequired}};
const ParamEntry params_pdifference[] = {{u"value", u"decimal", kRequired},
                                         {u"field", u"integer", kRequired}};
const ParamEntry params_getfield[] = {{u"field", u"keyword", kRequired}};
const ParamEntry params_getfield433[] = {{u"field", u"tag", kRequired}};
const ParamEntry params_getfield453[] = {{u"field", u"string", kRequired}};
const ParamEntry params_date_null[] = {{u"n", u"null", kRequired}};
}  // namespace

DATE_METHOD_RECORD(rec_oncreate, "method.date.oncreate") = {
    u"date", u"onCreate", nullptr, nullptr, &body::oncreate, method_flags(8, kPublic), params_oncreate, 0};
DATE_METHOD_RECORD(rec_oncreate86, "method.date.oncreate86") = {
    u"date", u"onCreate", nullptr, nullptr, &body::oncreate86, method_flags(3, kPublic), params_oncreate86,
    0};
DATE_METHOD_RECORD(rec_oncreate92, "method.date.oncreate92") = {
    u"date", u"onCreate", nullptr, nullptr, &body::oncreate92, method_flags(2, kPublic), params_oncreate92,
    0};
DATE_METHOD_RECORD(rec_oncreate98, "method.date.oncreate98") = {
    u"date", u"onCreate", nullptr, nullptr, &body::oncreate98, method_flags(2, kPublic), params_oncreate98,
    0};
DATE_METHOD_RECORD(rec_oncreate104, "method.date.oncreate104") = {
    u"date", u"onCreate", nullptr, nullptr, &body::oncreate104, method_flags(2, kPublic), params_oncreate104,
    0};
DATE_METHOD_RECORD(rec_acceptdeserializedelement, "method.date.acceptdeserializedelement") = {
    u"date",
    u"acceptDeserializedElement",
    nullptr,
    nullptr,
    &body::acceptdeserializedelement,
    method_flags(1, kPublic),
    params_acceptdeserializedelement,
    0};
DATE_METHOD_RECORD(rec_serializationelements, "method.date.serializationelements") = {
    u"date",
    u"serializationElements",
    nullptr,
    nullptr,
    &body::serializationelements,
    method_flags(0, kPublic),
    nullptr,
    0};
DATE_METHOD_RECORD(rec_asstring, "method.date.asstring") = {
    u"date", u"asString", nullptr, nullptr, &body::asstring, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_asinteger, "method.date.asinteger") = {
    u"date", u"asInteger", nullptr, nullptr, &body::asinteger, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_asdecimal, "method.date.asdecimal") = {
    u"date", u"asDecimal", nullptr, nullptr, &body::asdecimal, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_asraw, "method.date.asraw") = {
    u"date", u"asRaw", nullptr, nullptr, &body::asraw, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_add, "method.date.add") = {
    u"date", u"add", u"rest", nullptr, &body::add, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_roll, "method.date.roll") = {
    u"date", u"roll", u"rest", nullptr, &body::roll, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_clear, "method.date.clear") = {
    u"date", u"clear", u"rest", nullptr, &body::clear, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_get, "method.date.get") = {
    u"date", u"get", nullptr, nullptr, &body::get, method_flags(1, kPublic), params_get, 0};
DATE_METHOD_RECORD(rec_max, "method.date.max") = {
    u"date", u"max", nullptr, nullptr, &body::max, method_flags(1, kPublic), params_max, 0};
DATE_METHOD_RECORD(rec_min, "method.date.min") = {
    u"date", u"min", nullptr, nullptr, &body::min, method_flags(1, kPublic), params_min, 0};
DATE_METHOD_RECORD(rec_parse, "method.date.parse") = {
    u"date", u"parse", nullptr, nullptr, &body::parse, method_flags(3, kPublic), params_parse, 0};
DATE_METHOD_RECORD(rec_format, "method.date.format") = {
    u"date", u"format", nullptr, nullptr, &body::format, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_format180, "method.date.format180") = {
    u"date", u"format", nullptr, nullptr, &body::format180, method_flags(2, kPublic), params_format180, 0};
DATE_METHOD_RECORD(rec_format183, "method.date.format183") = {
    u"date", u"format", nullptr, nullptr, &body::format183, method_flags(2, kPublic), params_format183, 0};
DATE_METHOD_RECORD(rec_difference, "method.date.difference") = {
    u"date", u"difference", u"rest", nullptr, &body::difference, method_flags(1, kPublic), params_difference,
    0};
DATE_METHOD_RECORD(rec_rawdiff, "method.date.rawdiff") = {
    u"date", u"rawdiff", nullptr, nullptr, &body::rawdiff, method_flags(2, kPublic), params_rawdiff, 0};
DATE_METHOD_RECORD(rec_set, "method.date.set") = {
    u"date", u"set", u"rest", nullptr, &body::set, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_getformat, "method.date.getformat") = {
    u"date", u"getformat", nullptr, nullptr, &body::getformat, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_setformat, "method.date.setformat") = {
    u"date", u"setformat", nullptr, nullptr, &body::setformat, method_flags(1, kPublic), params_setformat, 0};
DATE_METHOD_RECORD(rec_subtract, "method.date.subtract") = {
    u"date", u"subtract", u"rest", nullptr, &body::subtract, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_time, "method.date.time") = {
    u"date", u"time", nullptr, nullptr, &body::time, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_op_plus, "method.date..a.") = {
    u"date", u"+", nullptr, nullptr, &body::op_plus, method_flags(1, kPublic), params_op_plus, 0};
DATE_METHOD_RECORD(rec_op_plus229, "method.date..a.229") = {
    u"date", u"+", nullptr, u"date", &body::op_plus229, method_flags(1, kPublic), params_op_plus229, 0};
DATE_METHOD_RECORD(rec_op_minus, "method.date..s.") = {
    u"date", u"-", nullptr, nullptr, &body::op_minus, method_flags(1, kPublic), params_op_minus, 0};
DATE_METHOD_RECORD(rec_timezone_e, "method.date.timezone.e.") = {
    u"date", u"timezone=", nullptr, nullptr, &body::timezone_e, method_flags(1, kPublic), params_timezone_e,
    0};
DATE_METHOD_RECORD(rec_gmt, "method.date.gmt") = {
    u"date", u"gmt", nullptr, nullptr, &body::gmt, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_gmt_e, "method.date.gmt.e.") = {
    u"date", u"gmt=", nullptr, nullptr, &body::gmt_e, method_flags(1, kPublic), params_gmt_e, 0};
DATE_METHOD_RECORD(rec_dst, "method.date.dst") = {
    u"date", u"dst", nullptr, nullptr, &body::dst, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_era, "method.date.era") = {
    u"date", u"era", nullptr, nullptr, &body::era, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_era_e, "method.date.era.e.") = {
    u"date", u"era=", nullptr, nullptr, &body::era_e, method_flags(1, kPublic), params_era_e, 0};
DATE_METHOD_RECORD(rec_year, "method.date.year") = {
    u"date", u"year", nullptr, nullptr, &body::year, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_year_e, "method.date.year.e.") = {
    u"date", u"year=", nullptr, nullptr, &body::year_e, method_flags(1, kPublic), params_year_e, 0};
DATE_METHOD_RECORD(rec_month_e, "method.date.month.e.") = {
    u"date", u"month=", nullptr, nullptr, &body::month_e, method_flags(1, kPublic), params_month_e, 0};
DATE_METHOD_RECORD(rec_month, "method.date.month") = {
    u"date", u"month", nullptr, nullptr, &body::month, method_flags(3, kPublic), params_month, 0};
DATE_METHOD_RECORD(rec_week, "method.date.week") = {
    u"date", u"week", nullptr, nullptr, &body::week, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_week_e, "method.date.week.e.") = {
    u"date", u"week=", nullptr, nullptr, &body::week_e, method_flags(1, kPublic), params_week_e, 0};
DATE_METHOD_RECORD(rec_weekofyear, "method.date.weekofyear") = {
    u"date", u"weekOfYear", nullptr, nullptr, &body::weekofyear, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_weekofyear_e, "method.date.weekofyear.e.") = {u"date",
                                                                     u"weekOfYear=",
                                                                     nullptr,
                                                                     nullptr,
                                                                     &body::weekofyear_e,
                                                                     method_flags(1, kPublic),
                                                                     params_weekofyear_e,
                                                                     0};
DATE_METHOD_RECORD(rec_weekofmonth, "method.date.weekofmonth") = {
    u"date", u"weekOfMonth", nullptr, nullptr, &body::weekofmonth, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_weekofmonth_e, "method.date.weekofmonth.e.") = {u"date",
                                                                       u"weekOfMonth=",
                                                                       nullptr,
                                                                       nullptr,
                                                                       &body::weekofmonth_e,
                                                                       method_flags(1, kPublic),
                                                                       params_weekofmonth_e,
                                                                       0};
DATE_METHOD_RECORD(rec_day, "method.date.day") = {
    u"date", u"day", nullptr, nullptr, &body::day, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_day_e, "method.date.day.e.") = {
    u"date", u"day=", nullptr, nullptr, &body::day_e, method_flags(1, kPublic), params_day_e, 0};
DATE_METHOD_RECORD(rec_dayofmonth, "method.date.dayofmonth") = {
    u"date", u"dayOfMonth", nullptr, nullptr, &body::dayofmonth, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_dayofmonth_e, "method.date.dayofmonth.e.") = {u"date",
                                                                     u"dayOfMonth=",
                                                                     nullptr,
                                                                     nullptr,
                                                                     &body::dayofmonth_e,
                                                                     method_flags(1, kPublic),
                                                                     params_dayofmonth_e,
                                                                     0};
DATE_METHOD_RECORD(rec_dayofyear, "method.date.dayofyear") = {
    u"date", u"dayOfYear", nullptr, nullptr, &body::dayofyear, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_dayofyear_e, "method.date.dayofyear.e.") = {u"date",
                                                                   u"dayOfYear=",
                                                                   nullptr,
                                                                   nullptr,
                                                                   &body::dayofyear_e,
                                                                   method_flags(1, kPublic),
                                                                   params_dayofyear_e,
                                                                   0};
DATE_METHOD_RECORD(rec_dayofweek, "method.date.dayofweek") = {
    u"date", u"dayOfWeek", nullptr, nullptr, &body::dayofweek, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_dayofweek_e, "method.date.dayofweek.e.") = {u"date",
                                                                   u"dayOfWeek=",
                                                                   nullptr,
                                                                   nullptr,
                                                                   &body::dayofweek_e,
                                                                   method_flags(1, kPublic),
                                                                   params_dayofweek_e,
                                                                   0};
DATE_METHOD_RECORD(rec_dayofweekinmonth, "method.date.dayofweekinmonth") = {u"date",
                                                                            u"dayOfWeekInMonth",
                                                                            nullptr,
                                                                            nullptr,
                                                                            &body::dayofweekinmonth,
                                                                            method_flags(0, kPublic),
                                                                            nullptr,
                                                                            0};
DATE_METHOD_RECORD(rec_dayofweekinmonth_e, "method.date.dayofweekinmonth.e.") = {u"date",
                                                                                 u"dayOfWeekInMonth=",
                                                                                 nullptr,
                                                                                 nullptr,
                                                                                 &body::dayofweekinmonth_e,
                                                                                 method_flags(1, kPublic),
                                                                                 params_dayofweekinmonth_e,
                                                                                 0};
DATE_METHOD_RECORD(rec_ampm, "method.date.ampm") = {
    u"date", u"AMPM", nullptr, nullptr, &body::ampm, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_ampm_e, "method.date.ampm.e.") = {
    u"date", u"AMPM=", nullptr, nullptr, &body::ampm_e, method_flags(1, kPublic), params_ampm_e, 0};
DATE_METHOD_RECORD(rec_am, "method.date.am") = {
    u"date", u"AM", nullptr, nullptr, &body::am, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_am_e, "method.date.am.e.") = {
    u"date", u"AM=", nullptr, nullptr, &body::am_e, method_flags(1, kPublic), params_am_e, 0};
DATE_METHOD_RECORD(rec_pm, "method.date.pm") = {
    u"date", u"PM", nullptr, nullptr, &body::pm, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_pm_e, "method.date.pm.e.") = {
    u"date", u"PM=", nullptr, nullptr, &body::pm_e, method_flags(1, kPublic), params_pm_e, 0};
DATE_METHOD_RECORD(rec_hour, "method.date.hour") = {
    u"date", u"hour", nullptr, nullptr, &body::hour, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_hour_e, "method.date.hour.e.") = {
    u"date", u"hour=", nullptr, nullptr, &body::hour_e, method_flags(1, kPublic), params_hour_e, 0};
DATE_METHOD_RECORD(rec_hourofday, "method.date.hourofday") = {
    u"date", u"hourOfDay", nullptr, nullptr, &body::hourofday, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_hourofday_e, "method.date.hourofday.e.") = {u"date",
                                                                   u"hourOfDay=",
                                                                   nullptr,
                                                                   nullptr,
                                                                   &body::hourofday_e,
                                                                   method_flags(1, kPublic),
                                                                   params_hourofday_e,
                                                                   0};
DATE_METHOD_RECORD(rec_hourofampm, "method.date.hourofampm") = {
    u"date", u"hourOfAMPM", nullptr, nullptr, &body::hourofampm, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_hourofampm_e, "method.date.hourofampm.e.") = {u"date",
                                                                     u"hourOfAMPM=",
                                                                     nullptr,
                                                                     nullptr,
                                                                     &body::hourofampm_e,
                                                                     method_flags(1, kPublic),
                                                                     params_hourofampm_e,
                                                                     0};
DATE_METHOD_RECORD(rec_minute, "method.date.minute") = {
    u"date", u"minute", nullptr, nullptr, &body::minute, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_minute_e, "method.date.minute.e.") = {
    u"date", u"minute=", nullptr, nullptr, &body::minute_e, method_flags(1, kPublic), params_minute_e, 0};
DATE_METHOD_RECORD(rec_second, "method.date.second") = {
    u"date", u"second", nullptr, nullptr, &body::second, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_second_e, "method.date.second.e.") = {
    u"date", u"second=", nullptr, nullptr, &body::second_e, method_flags(1, kPublic), params_second_e, 0};
DATE_METHOD_RECORD(rec_millisecond, "method.date.millisecond") = {
    u"date", u"millisecond", nullptr, nullptr, &body::millisecond, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_millisecond_e, "method.date.millisecond.e.") = {u"date",
                                                                       u"millisecond=",
                                                                       nullptr,
                                                                       nullptr,
                                                                       &body::millisecond_e,
                                                                       method_flags(1, kPublic),
                                                                       params_millisecond_e,
                                                                       0};
DATE_METHOD_RECORD(rec_zoneoffset, "method.date.zoneoffset") = {
    u"date", u"zoneOffset", nullptr, nullptr, &body::zoneoffset, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_dstoffset, "method.date.dstoffset") = {
    u"date", u"dstOffset", nullptr, nullptr, &body::dstoffset, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_dstoffset_e, "method.date.dstoffset.e.") = {u"date",
                                                                   u"dstOffset=",
                                                                   nullptr,
                                                                   nullptr,
                                                                   &body::dstoffset_e,
                                                                   method_flags(1, kPublic),
                                                                   params_dstoffset_e,
                                                                   0};
DATE_METHOD_RECORD(rec_yearwoy, "method.date.yearwoy") = {
    u"date", u"yearWOY", nullptr, nullptr, &body::yearwoy, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_yearwoy_e, "method.date.yearwoy.e.") = {
    u"date", u"yearWOY=", nullptr, nullptr, &body::yearwoy_e, method_flags(1, kPublic), params_yearwoy_e, 0};
DATE_METHOD_RECORD(rec_dowlocal, "method.date.dowlocal") = {
    u"date", u"dowLocal", nullptr, nullptr, &body::dowlocal, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_dowlocal_e, "method.date.dowlocal.e.") = {
    u"date", u"dowLocal=", nullptr, nullptr, &body::dowlocal_e, method_flags(1, kPublic), params_dowlocal_e,
    0};
DATE_METHOD_RECORD(rec_extendedyear, "method.date.extendedyear") = {
    u"date", u"extendedYear", nullptr, nullptr, &body::extendedyear, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_extendedyear_e, "method.date.extendedyear.e.") = {u"date",
                                                                         u"extendedYear=",
                                                                         nullptr,
                                                                         nullptr,
                                                                         &body::extendedyear_e,
                                                                         method_flags(1, kPublic),
                                                                         params_extendedyear_e,
                                                                         0};
DATE_METHOD_RECORD(rec_julianday, "method.date.julianday") = {
    u"date", u"julianDay", nullptr, nullptr, &body::julianday, method_flags(0, kPublic), nullptr, 0};
DATE_METHOD_RECORD(rec_julianday_e, "method.date.julianday.e.") = {u"date",
                                                                   u"julianDay=",
                                                                   nullptr,
                                                                   nullptr,
                                                                   &body::julianday_e,
                                                                   method_flags(1, kPublic),
                                                                   params_julianday_e,
                                                                   0};
DATE_METHOD_RECORD(rec_millisecondsinday, "method.date.millisecondsinday") = {u"date",
                                                                              u"millisecondsInDay",
                                                                              nullptr,
                                                                              nullptr,
                                                                              &body::millisecondsinday,
                                                                              method_flags(0, kPublic),
                                                                              nullptr,
                                                                              0};
DATE_METHOD_RECORD(rec_millisecondsinday_e, "method.date.millisecondsinday.e.") = {u"date",
                                                                                   u"millisecondsInDay=",
                                                                                   nullptr,
                                                                                   nullptr,
                                                                                   &body::millisecondsinday_e,
                                                                                   method_flags(1, kPublic),
                                                                                   params_millisecondsinday_e,
                                                                                   0};
DATE_METHOD_RECORD(rec_firstdayofweek, "method.date.firstdayofweek") = {
    u"date", u"firstDayOfWeek", nullptr, nullptr, &body::firstdayofweek, method_flags(0, kPublic), nullptr,
    0};
DATE_METHOD_RECORD(rec_firstdayofweek_e, "method.date.firstdayofweek.e.") = {u"date",
                                                                             u"firstDayOfWeek=",
                                                                             nullptr,
                                                                             nullptr,
                                                                             &body::firstdayofweek_e,
                                                                             method_flags(1, kPublic),
                                                                             params_firstdayofweek_e,
                                                                             0};
DATE_METHOD_RECORD(rec_fixformat, "method.date.fixformat") = {
    u"date", u"fixformat", nullptr, nullptr, &body::fixformat, method_flags(1, kPublic), params_fixformat, 0};
DATE_METHOD_RECORD(rec_minutesbetween, "method.date.minutesbetween") = {u"date",
                                                                        u"minutesBetween",
                                                                        nullptr,
                                                                        nullptr,
                                                                        &body::minutesbetween,
                                                                        method_flags(1, kPublic),
                                                                        params_minutesbetween,
                                                                        0};
DATE_METHOD_RECORD(rec_hoursbetween, "method.date.hoursbetween") = {u"date",
                                                                    u"hoursBetween",
                                                                    nullptr,
                                                                    nullptr,
                                                                    &body::hoursbetween,
                                                                    method_flags(1, kPublic),
                                                                    params_hoursbetween,
                                                                    0};
DATE_METHOD_RECORD(rec_secondsbetween, "method.date.secondsbetween") = {u"date",
                                                                        u"secondsBetween",
                                                                        nullptr,
                                                                        nullptr,
                                                                        &body::secondsbetween,
                                                                        method_flags(1, kPublic),
                                                                        params_secondsbetween,
                                                                        0};
DATE_METHOD_RECORD(rec_daysbetween, "method.date.daysbetween") = {u"date",
                                                                  u"daysBetween",
                                                                  nullptr,
                                                                  nullptr,
                                                                  &body::daysbetween,
                                                                  method_flags(1, kPublic),
                                                                  params_daysbetween,
                                                                  0};
DATE_METHOD_RECORD(rec_businessdaysbetween, "method.date.businessdaysbetween") = {u"date",
                                                                                  u"businessDaysBetween",
                                                                                  nullptr,
                                                                                  nullptr,
                                                                                  &body::businessdaysbetween,
                                                                                  method_flags(1, kPublic),
                                                                                  params_businessdaysbetween,
                                                                                  0};
DATE_METHOD_RECORD(rec_pdifference, "method.date.pdifference") = {u"date",
                                                                  u"pDifference",
                                                                  nullptr,
                                                                  nullptr,
                                                                  &body::pdifference,
                                                                  method_flags(2, kProtected),
                                                                  params_pdifference,
                                                                  0};
DATE_METHOD_RECORD(rec_getfield, "method.date.getfield") = {
    u"date", u"getfield", nullptr, nullptr, &body::getfield, method_flags(1, kPrivate), params_getfield, 0};
DATE_METHOD_RECORD(rec_getfield433, "method.date.getfield433") = {
    u"date", u"getfield", nullptr, nullptr, &body::getfield433, method_flags(1, kPrivate), params_getfield433,
    0};
DATE_METHOD_RECORD(rec_getfield453, "method.date.getfield453") = {
    u"date", u"getfield", nullptr, nullptr, &body::getfield453, method_flags(1, kPrivate), params_getfield453,
    0};
DATE_METHOD_RECORD(rec_date_null, "method.date") = {
    nullptr, u"date", nullptr, u"date", &body::date_null, method_flags(1, kPublic), params_date_null, 0};
