// Every registration the module makes, checked in order against a table kept
// here by hand: owner, name, rest list, declared return type, visibility, the
// parameter table and the documentation text character for character. The
// table does not share a line with the module's own records or texts, so a
// slip in either shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tivok9/runtime.h"

namespace {

using tivok9::intern;
using tivok9::kKeyword;
using tivok9::kOptional;
using tivok9::kPrivate;
using tivok9::kProtected;
using tivok9::kPublic;
using tivok9::kRequired;
using tivok9::MethodInfo;
using tivok9::ParamKind;
using tivok9::Visibility;

// One expected parameter. Both names are views into string literals, which live for the whole
// program, so a Param owns nothing and copies cheaply. expect_params reads each field twice: once
// against the registry's interned form and once against the raw record.
struct Param {
  std::u16string_view name;
  // The raw text comparison is exact, case included: row 41 expects Boolean for its three keywords
  // while row 34 expects boolean, and the two are not interchangeable in this table.
  std::u16string_view type;
  // Converted with uintptr_t{...} when it is compared with the record. Braces refuse a narrowing
  // conversion, so the check compiles only while ParamKind converts implicitly and its values fit;
  // turning it into a scoped enum would break the build here.
  ParamKind kind;
};

// Says that the method must have empty documentation. It is a check in its own right and not a way
// to skip one: expect_doc still compares the registered text with u"". As the first alternative of
// Doc, it is also what a Doc left out of an initialiser would hold.
struct NoDoc {};
// Known by its shape only: its prose is not fixed word for word.
struct DescribedDoc {};
using Doc = std::variant<NoDoc, std::u16string_view, DescribedDoc>;
// Legal without an initialiser because NoDoc has no members. Giving the struct a member with no
// default value would make this line, and the one for kDescribed, fail to compile.
constexpr NoDoc kNone;
// Used by row 91 alone. Giving it to another row would hold that row to the fixformat line layout,
// since expect_doc sends this alternative straight to expect_fixformat_shape.
constexpr DescribedDoc kDescribed;

// One expected registration. The table fills rows by position, so the field order is part of its
// format: rest and returns have the same type, and swapping them would still compile. Row 12 has
// u"rest" then {}, a rest list and no return type; row 30 has {} then u"date", the reverse.
struct Row {
  // Counts from 1 and must equal the row's index plus one, which the test asserts. The value 101
  // also matters by itself: expect_row uses it to pick the expectations for a method without an
  // owner.
  int number;
  std::u16string_view name;
  // The order is significant, as parameters are compared index by index. An empty list also
  // demands a null parameter pointer in the record, not just a count of zero.
  std::vector<Param> params;
  std::u16string_view rest;     // empty: no rest list
  std::u16string_view returns;  // empty: no declared return type
  // Compared twice: with the registry's value and with the low 16 bits of the record's flags.
  Visibility visibility;
  // Which alternative is held selects the comparison: empty text, exact text, or line shape.
  Doc doc;
};

// Compared with the documentation of the type itself in the second test, not with any row. Tabs,
// blank lines, double spaces and spelling are all part of the expected value here and in the
// constants below, so tidying a text on this side alone makes its test fail. This one is indented
// by a single tab and its closing line starts at column zero.
constexpr std::u16string_view doc_type = u"/**!\n\tDate is a type which represents a date/time.\n\t\n\tThe date type is used to parse and format date/time strings and to perform\n\tdate/time calcluations.  Dates can automatically parse many common date/time\n\tformats.  Dates support standard math operations.\n\t\n**/";
// Belongs to row 2, the string overload. Row 1, the overload made of keywords alone, expects no
// documentation even though it is registered first.
constexpr std::u16string_view doc_oncreate_string = u"/**!\n\t\t[Date] creates a new date type.\n\t\t\n\t\tBy default the current date/time is returned.  If a string is\n\t\tspecified then it is parsed to determine the date/time\n\t\trepresented.  An optional -Format specifies the format for the\n\t\tdate/time.  Also accepts a date object to perform a copy or an\n\t\tinteger or decimal number of seconds.  An optional -Locale can\n\t\talso be specified.\n\t\t\n\t\t@param date::string='' The date/time string to be parsed.\n\t\t@param format::string='' Optional format string.\n\t\t@param locale::locale='' Optional locale string.\n\t\t@returns duration\n\t**/";
// Differs from the next constant in the type word alone, integer against decimal, so exchanging
// the texts of rows 3 and 4 is caught by that one word. The @param lines are plain text to this
// test: row 3 also has a locale keyword that this text does not list, and both are checked
// independently.
constexpr std::u16string_view doc_oncreate_integer = u"/**!\n\t\t@param date::integer The number of seconds since 1/1/1970.\n\t\t@returns date\n\t**/";
constexpr std::u16string_view doc_oncreate_decimal = u"/**!\n\t\t@param date::decimal The number of seconds since 1/1/1970.\n\t\t@returns date\n\t**/";
constexpr std::u16string_view doc_oncreate_date = u"/**!\n\t\t@param date::date The date object to copy.\n\t\t@returns date\n\t**/";
// The @returns line has no bearing on the declared return type. Row 8 uses this text and still
// expects a null return type; rows 30 and 101 are the ones that declare one.
constexpr std::u16string_view doc_as_string = u"/**!\n\t\t[Date->asString] converts a date to string using the default format.\n\t\t@returns string\n\t**/";
// Matches the asDecimal text below except for the tag name and the @returns word, so those two
// places tell rows 9 and 10 apart.
constexpr std::u16string_view doc_as_integer = u"/**!\n\t\t[Date->asInteger] returns the number of seconds from 1/1/1970 to the date/time.\n\t\t@returns integer\n\t**/";
constexpr std::u16string_view doc_as_decimal = u"/**!\n\t\t[Date->asDecimal] returns the number of seconds from 1/1/1970 to the date/time.\n\t\t@returns decimal\n\t**/";
constexpr std::u16string_view doc_as_raw = u"/**!\n\t\t[Date->asRaw] returns the number of milliseconds from 1/1/1970 to the date/time.\n\t\t@returns decimal\n\t**/";
// The first line of prose ends in a space before its newline, as it does in the roll and clear
// texts. An editor that strips trailing blanks inside literals would break rows 12 to 14. The
// seven fields named here are not registered parameters: these rows expect an empty parameter list
// and a rest list called rest.
constexpr std::u16string_view doc_add = u"/**!\n\t\t[Date->Add] adds a value to one or more of the fields of the date. \n\t\t\n\t\tFields are specified as parameters to the tag and as many can\n\t\tbe specified as desired.  If a field overflows then other fields\n\t\tare adjusted automatically.  For example, adding 60 minutes will\n\t\tadjust the hour field forward one hour.\n\t\t\n\t\t@param year::integer Modifies the year field for the date.\n\t\t@param month::integer Modifies the month field for the date.\n\t\t@param week::integer Modifies the week field for the date.\n\t\t@param day::integer Modifies the day field for the date.\n\t\t@param hour::integer Modifies the hour field for the date.\n\t\t@param minute::integer Modifies the minute field for the date.\n\t\t@param second::integer Modifies the second field for the date.\n\t**/";
constexpr std::u16string_view doc_roll = u"/**!\n\t\t[Date->Roll] adds a value to one or more of the fields of the date. \n\t\t\n\t\tFields are specified as parameters to the tag and as many can\n\t\tbe specified as desired.  If a field overflows then other fields\n\t\tare not affected.  For example, rolling 60 minutes doesn't\n\t\tchange the date at all since the minute field will roll back to\n\t\tits original value and the hour field will not be modified.\n\t\t\n\t\t@param year::integer Modifies the year field for the date.\n\t\t@param month::integer Modifies the month field for the date.\n\t\t@param week::integer Modifies the week field for the date.\n\t\t@param day::integer Modifies the day field for the date.\n\t\t@param hour::integer Modifies the hour field for the date.\n\t\t@param minute::integer Modifies the minute field for the date.\n\t\t@param second::integer Modifies the second field for the date.\n\t**/";
constexpr std::u16string_view doc_clear = u"/**!\n\t\t[Date->Clear] resets the fields of the date to their default values. \n\t\t\n\t\tFields are specified as parameters to the tag and as many can\n\t\tbe specified as desired.  If no field is specified then the\n\t\tentire date is reset to default values.\n\t\t\n\t\t@param year::integer Modifies the year field for the date.\n\t\t@param month::integer Modifies the month field for the date.\n\t\t@param week::integer Modifies the week field for the date.\n\t\t@param day::integer Modifies the day field for the date.\n\t\t@param hour::integer Modifies the hour field for the date.\n\t\t@param minute::integer Modifies the minute field for the date.\n\t\t@param second::integer Modifies the second field for the date.\n\t**/";
// Lists 22 selectors, yet row 15 expects a single required parameter, field, of type keyword. The
// max, min and set texts list the same 22 in the same order, so a selector added to the module's
// documentation has to be added to each of the four that carries it.
constexpr std::u16string_view doc_get = u"/**!\n\t\t[Date->Get] gets the current value for one field of the date.\n\t\t\n\t\tOnly one field value can be fetched at a time.  Note that many\n\t\tof the more common fields can also be retrieved through individual\n\t\tmember tags.\n\t\t\n\t\t@param year::integer Gets the year field for the date.\n\t\t@param month::integer Gets the month field for the date.\n\t\t@param week::integer Gets the week field for the date.\n\t\t@param day::integer Gets the day field for the date.\n\t\t@param hour::integer Gets the hour field for the date.\n\t\t@param minute::integer Gets the minute field for the date.\n\t\t@param second::integer Gets the second field for the date.\n\t\t@param weekofyear::integer Gets the week of year field for the date.\n\t\t@param weekofmonth::integer Gets the week of month field for the date.\n\t\t@param dayofmonth::integer Gets the day of month field for the date.\n\t\t@param dayofyear::integer Gets the day of year field for the date.\n\t\t@param dayofweek::integer Gets the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Gets the day of week in month field for the date.\n\t\t@param ampm::integer Gets the am/pm field for the date.\n\t\t@param hourofday::integer Gets the hour of day field for the date.\n\t\t@param zoneoffset::integer Gets the time zone offset field for the date.\n\t\t@param dstoffset::integer Gets the dst offset field for the date.\n\t\t@param yearwoy::integer Gets the year week of year field for the date.\n\t\t@param dowlocal::integer Gets the local day of week field for the date.\n\t\t@param extendedyear::integer Gets the extended year field for the date.\n\t\t@param julianday::integer Gets the julian day field for the date.\n\t\t@param millisecondsinday::integer Gets the milliseconds in day field for the date.\n\t**/";
constexpr std::u16string_view doc_max = u"/**!\n\t\t[Date->Max] gets the maximum possible value for one field of the date.\n\t\t\n\t\tOnly one maximum value can be fetched at a time.  The maximum\n\t\tvalue is dependent on the current date/time.  For example, the\n\t\t-DayOfMonth selector will return the number of days in the\n\t\tcurrent month.\n\t\t\n\t\t@param year::integer Gets the maximum value for the year field for the date.\n\t\t@param month::integer Gets the maximum value for the month field for the date.\n\t\t@param week::integer Gets the maximum value for the week field for the date.\n\t\t@param day::integer Gets the maximum value for the day field for the date.\n\t\t@param hour::integer Gets the maximum value for the hour field for the date.\n\t\t@param minute::integer Gets the maximum value for the minute field for the date.\n\t\t@param second::integer Gets the maximum value for the second field for the date.\n\t\t@param weekofyear::integer Gets the maximum value for the week of year field for the date.\n\t\t@param weekofmonth::integer Gets the maximum value for the week of month field for the date.\n\t\t@param dayofmonth::integer Gets the maximum value for the day of month field for the date.\n\t\t@param dayofyear::integer Gets the maximum value for the day of year field for the date.\n\t\t@param dayofweek::integer Gets the maximum value for the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Gets the maximum value for the day of week in month field for the date.\n\t\t@param ampm::integer Gets the maximum value for the am/pm field for the date.\n\t\t@param hourofday::integer Gets the maximum value for the hour of day field for the date.\n\t\t@param zoneoffset::integer Gets the maximum value for the time zone offset field for the date.\n\t\t@param dstoffset::integer Gets the maximum value for the dst offset field for the date.\n\t\t@param yearwoy::integer Gets the maximum value for the year week of year field for the date.\n\t\t@param dowlocal::integer Gets the maximum value for the local day of week field for the date.\n\t\t@param extendedyear::integer Gets the maximum value for the extended year field for the date.\n\t\t@param julianday::integer Gets the maximum value for the julian day field for the date.\n\t\t@param millisecondsinday::integer Gets the maximum value for the milliseconds in day field for the date.\n\t**/";
constexpr std::u16string_view doc_min = u"/**!\n\t\t[Date->Min] gets the minimum possible value for one field of the date.\n\t\t\n\t\tOnly one minimum value can be fetched at a time.\n\t\t\n\t\t@param year::integer Gets the minimum value for the year field for the date.\n\t\t@param month::integer Gets the minimum value for the month field for the date.\n\t\t@param week::integer Gets the minimum value for the week field for the date.\n\t\t@param day::integer Gets the minimum value for the day field for the date.\n\t\t@param hour::integer Gets the minimum value for the hour field for the date.\n\t\t@param minute::integer Gets the minimum value for the minute field for the date.\n\t\t@param second::integer Gets the minimum value for the second field for the date.\n\t\t@param weekofyear::integer Gets the minimum value for the week of year field for the date.\n\t\t@param weekofmonth::integer Gets the minimum value for the week of month field for the date.\n\t\t@param dayofmonth::integer Gets the minimum value for the day of month field for the date.\n\t\t@param dayofyear::integer Gets the minimum value for the day of year field for the date.\n\t\t@param dayofweek::integer Gets the minimum value for the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Gets the minimum value for the day of week in month field for the date.\n\t\t@param ampm::integer Gets the minimum value for the am/pm field for the date.\n\t\t@param hourofday::integer Gets the minimum value for the hour of day field for the date.\n\t\t@param zoneoffset::integer Gets the minimum value for the time zone offset field for the date.\n\t\t@param dstoffset::integer Gets the minimum value for the dst offset field for the date.\n\t\t@param yearwoy::integer Gets the minimum value for the year week of year field for the date.\n\t\t@param dowlocal::integer Gets the minimum value for the local day of week field for the date.\n\t\t@param extendedyear::integer Gets the minimum value for the extended year field for the date.\n\t\t@param julianday::integer Gets the minimum value for the julian day field for the date.\n\t\t@param millisecondsinday::integer Gets the minimum value for the milliseconds in day field for the date.\n\t**/";
// Unlike get, max and min, whose rows take one required field keyword, set is expected with no
// fixed parameters and a rest list, in line with its text about giving as many fields as desired.
constexpr std::u16string_view doc_set = u"/**!\n\t\t[Date->Set] sets the current value for one field of the date.\n\t\t\n\t\tFields are specified as parameters to the tag and as many can be\n\t\tspecified as desired.  If a field overflows then other fields\n\t\tmay be modified as well.  For example, if you have the date\n\t\t3/31/2008 and you set the month to 2 then the day will be\n\t\tadjusted to 29 automatically resulting in 2/29/2008.\n\t\t\n\t\t@param year::integer Sets the year field for the date.\n\t\t@param month::integer Sets the month field for the date.\n\t\t@param week::integer Sets the week field for the date.\n\t\t@param day::integer Sets the day field for the date.\n\t\t@param hour::integer Sets the hour field for the date.\n\t\t@param minute::integer Sets the minute field for the date.\n\t\t@param second::integer Sets the second field for the date.\n\t\t@param weekofyear::integer Sets the week of year field for the date.\n\t\t@param weekofmonth::integer Sets the week of month field for the date.\n\t\t@param dayofmonth::integer Sets the day of month field for the date.\n\t\t@param dayofyear::integer Sets the day of year field for the date.\n\t\t@param dayofweek::integer Sets the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Sets the day of week in month field for the date.\n\t\t@param ampm::integer Sets the am/pm field for the date.\n\t\t@param hourofday::integer Sets the hour of day field for the date.\n\t\t@param zoneoffset::integer Sets the time zone offset field for the date.\n\t\t@param dstoffset::integer Sets the dst offset field for the date.\n\t\t@param yearwoy::integer Sets the year week of year field for the date.\n\t\t@param dowlocal::integer Sets the local day of week field for the date.\n\t\t@param extendedyear::integer Sets the extended year field for the date.\n\t\t@param julianday::integer Sets the julian day field for the date.\n\t\t@param millisecondsinday::integer Sets the milliseconds in day field for the date.\n\t**/";
// From here to doc_milliseconds_in_day the closing line is indented by a space and then a tab,
// where the method texts above use a tab alone. The comparison sees that space. In this group the
// text normally sits on the getter: row 36 carries this one, and row 37, the setter era=, expects
// none.
constexpr std::u16string_view doc_era = u"/**!\n\t\t[Data->Era] accessor for getting or setting the era.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_year = u"/**!\n\t\t[Date->Year] accessor for getting or setting the year field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// The exception among the accessors: it belongs to the setter, row 40, which comes before its
// getter. Row 41, month itself, takes three keywords and expects no documentation. Moving the text
// to the getter for symmetry would fail both rows.
constexpr std::u16string_view doc_month_setter = u"/**!\n\t\t[Date->Month] accessor for getting or setting the month field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// week and weekOfYear are separate registrations with separate texts, rows 42 and 44, although
// this text calls one a synonym of the other. The same goes for day and dayOfMonth in rows 48 and
// 50.
constexpr std::u16string_view doc_week = u"/**!\n\t\t[Date->Week] accessor for getting or setting the week of year\n\t\tfield for the date.  Supports += and -= operators.  Synonym for\n\t\t[Date->WeekOfYear]\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_week_of_year = u"/**!\n\t\t[Date->WeekOfYear] accessor for getting or setting the week of\n\t\tyear field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_week_of_month = u"/**!\n\t\t[Date->WeekOfYear] accessor for getting or setting the week of\n\t\tmonth field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_day = u"/**!\n\t\t[Date->Day] accessor for getting or setting the day of month\n\t\tfield for the date.  Supports += and -= operators.  Synonym of\n\t\t[Date->DayOfMontbh].\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_day_of_month = u"/**!\n\t\t[Date->DayOfMonth] accessor for getting or setting the day of\n\t\tmonth field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_day_of_year = u"/**!\n\t\t[Date->DayOfYear] accessor for getting or setting the day of\n\t\tyear field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_day_of_week = u"/**!\n\t\t[Date->DayOfWeek] accessor for getting or setting the day of\n\t\tweek field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_day_of_week_in_month = u"/**!\n\t\t[Date->DayOfWeekInMonth] accessor for getting or setting the day\n\t\tof week in month field for the date.  Supports += and -=\n\t\toperators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_ampm = u"/**!\n\t\t[Date->AMPM] accessor for getting or setting the AM/PM field for\n\t\tthe date.\n\t\t@returns integer\n \t**/";
// AM and PM are the accessors whose setters take a boolean called b, in rows 61 and 63, where the
// integer and any setters around them call the parameter rhs.
constexpr std::u16string_view doc_am = u"/**!\n\t\t[Date->AM] returns true if the date is AM. If set to true then the\n\t\tdate is converted to AM.\n\t\t@returns boolean\n \t**/";
constexpr std::u16string_view doc_pm = u"/**!\n\t\t[Date->PM] returns true if the date is PM. If set to true then the\n\t\tdate is converted to PM.\n\t\t@returns boolean\n \t**/";
constexpr std::u16string_view doc_hour = u"/**!\n\t\t[Date->Hour] accessor for getting or setting the hour field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_hour_of_day = u"/**!\n\t\t[Date->HourOfDay] accessor for getting or setting the hour of day field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_hour_of_ampm = u"/**!\n\t\t[Date->HourOfAMPM] accessor for getting or setting the 12-hour of day field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_minute = u"/**!\n\t\t[Date->Minute] accessor for getting or setting the minute field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_second = u"/**!\n\t\t[Date->Second] accessor for getting or setting the second field\n\t\tfor the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_millisecond = u"/**!\n\t\t[Date->Millisecond] accessor for getting or setting the\n\t\tmillisecond field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Row 76 has no zoneOffset= row after it, whereas dstOffset has its setter in row 78. Registering
// such a setter would shift every later method by one, so the table would need a new row there and
// new numbers from that point on.
constexpr std::u16string_view doc_zone_offset = u"/**!\n\t\t[Date->ZoneOffset] accessor for getting or setting the time zone\n\t\toffset field for the date.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_dst_offset = u"/**!\n\t\t[Date->DSTOffset] accessor for getting or setting the daylight\n\t\tsaving time (DST) offset field for the date.  Supports += and -=\n\t\toperators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_year_woy = u"/**!\n\t\t[Date->YearWOY] accessor for getting or setting the year week of\n\t\tyear field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_dow_local = u"/**!\n\t\t[Date->DOWLocal] accessor for getting or setting the local day\n\t\tof week field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_extended_year = u"/**!\n\t\t[Date->ExtendedYear] accessor for getting or setting the\n\t\textended year field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_julian_day = u"/**!\n\t\t[Date->JulianDay] accessor for getting or setting the Julian day\n\t\tfield for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
constexpr std::u16string_view doc_milliseconds_in_day = u"/**!\n\t\t[Date->MillisecondsInDay] accessor for getting or setting the\n\t\tmilliseconds in day field for the date.  Supports += and -=\n\t\toperators.\n\t\t@returns integer\n \t**/";
// Back to a closing line indented by a tab alone, unlike the accessor texts just above.
constexpr std::u16string_view doc_first_day_of_week = u"/**!\n\t\tdate->firstDayOfWeek accessor for gettingsetting the first day of the week\n\t\t@returns integer\n\t**/";
// This text and the four after it close with a single star, and they differ from one another in
// the unit alone. They are listed in registration order, rows 92 to 96: minutes, hours, seconds,
// days, business days. Sorting them by size of unit in the table would break the match by
// position.
constexpr std::u16string_view doc_minutes_between = u"/**!\n\t\tReturns the number of minutes between this date and the parameter date\n\t*/";
constexpr std::u16string_view doc_hours_between = u"/**!\n\t\tReturns the number of hours between this date and the parameter date\n\t*/";
constexpr std::u16string_view doc_seconds_between = u"/**!\n\t\tReturns the number of seconds between this date and the parameter date\n\t*/";
constexpr std::u16string_view doc_days_between = u"/**!\n\t\tReturns the number of days between this date and the parameter date\n\t*/";
constexpr std::u16string_view doc_business_days_between = u"/**!\n\t\tReturns the number of business days between this date and the parameter date\n\t*/";
// Goes with the keyword overload, row 98. The tag and string overloads in rows 99 and 100 have the
// same name and visibility but expect empty documentation.
constexpr std::u16string_view doc_getfield_keyword = u"/**!\n\t\t[Date->GetField] returns the ucal constant for a given keyword.\n\t\n\t\t@private\n\t\t@param field The tag, keyword, or string representing the field.\n\t\t@return integer The ucal constant for the keyword.\n\t**/";
// For the free method in row 101. It is indented by one tab and closes with a single star at
// column zero, a layout no other constant here has.
constexpr std::u16string_view doc_date_null = u"/**!\n\tCompatibility date creator given a null\n\tNot useful, but here to let old code work\n*/";

// Rows 1 to 100 are methods of date; row 101 is the free method date.
const std::vector<Row> expected_rows = {
    {1, u"onCreate",
     {{u"year", u"any", kKeyword}, {u"month", u"any", kKeyword}, {u"day", u"any", kKeyword},
      {u"hour", u"any", kKeyword}, {u"minute", u"any", kKeyword}, {u"second", u"any", kKeyword},
      {u"dateGMT", u"any", kKeyword}, {u"locale", u"locale", kKeyword}},
     {}, {}, kPublic, kNone},
    {2, u"onCreate", {{u"date", u"string", kRequired}, {u"format", u"string", kKeyword}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, doc_oncreate_string},
    {3, u"onCreate", {{u"date", u"integer", kRequired}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, doc_oncreate_integer},
    {4, u"onCreate", {{u"date", u"decimal", kRequired}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, doc_oncreate_decimal},
    {5, u"onCreate", {{u"date", u"date", kRequired}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, doc_oncreate_date},
    {6, u"acceptDeserializedElement", {{u"d", u"serialization_element", kRequired}}, {}, {}, kPublic, kNone},
    {7, u"serializationElements", {}, {}, {}, kPublic, kNone},
    {8, u"asString", {}, {}, {}, kPublic, doc_as_string},
    {9, u"asInteger", {}, {}, {}, kPublic, doc_as_integer},
    {10, u"asDecimal", {}, {}, {}, kPublic, doc_as_decimal},
    {11, u"asRaw", {}, {}, {}, kPublic, doc_as_raw},
    {12, u"add", {}, u"rest", {}, kPublic, doc_add},
    {13, u"roll", {}, u"rest", {}, kPublic, doc_roll},
    {14, u"clear", {}, u"rest", {}, kPublic, doc_clear},
    {15, u"get", {{u"field", u"keyword", kRequired}}, {}, {}, kPublic, doc_get},
    {16, u"max", {{u"field", u"keyword", kRequired}}, {}, {}, kPublic, doc_max},
    {17, u"min", {{u"field", u"keyword", kRequired}}, {}, {}, kPublic, doc_min},
    {18, u"parse", {{u"input", u"string", kRequired}, {u"format", u"any", kKeyword}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, kNone},
    {19, u"format", {}, {}, {}, kPublic, kNone},
    {20, u"format", {{u"format", u"string", kRequired}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, kNone},
    {21, u"format", {{u"format", u"string", kOptional}, {u"locale", u"locale", kKeyword}}, {}, {}, kPublic, kNone},
    {22, u"difference", {{u"when", u"any", kRequired}}, u"rest", {}, kPublic, kNone},
    {23, u"rawdiff", {{u"value", u"decimal", kRequired}, {u"field", u"integer", kRequired}}, {}, {}, kPublic, kNone},
    {24, u"set", {}, u"rest", {}, kPublic, doc_set},
    {25, u"getformat", {}, {}, {}, kPublic, kNone},
    {26, u"setformat", {{u"str", u"string", kRequired}}, {}, {}, kPublic, kNone},
    {27, u"subtract", {}, u"rest", {}, kPublic, kNone},
    {28, u"time", {}, {}, {}, kPublic, kNone},
    {29, u"+", {{u"when", u"integer", kRequired}}, {}, {}, kPublic, kNone},
    {30, u"+", {{u"when", u"duration", kRequired}}, {}, u"date", kPublic, kNone},
    {31, u"-", {{u"when", u"date", kRequired}}, {}, {}, kPublic, kNone},
    {32, u"timezone=", {{u"when", u"string", kRequired}}, {}, {}, kPublic, kNone},
    {33, u"gmt", {}, {}, {}, kPublic, kNone},
    {34, u"gmt=", {{u"to", u"boolean", kRequired}}, {}, {}, kPublic, kNone},
    {35, u"dst", {}, {}, {}, kPublic, kNone},
    {36, u"era", {}, {}, {}, kPublic, doc_era},
    {37, u"era=", {{u"rhs", u"integer", kRequired}}, {}, {}, kPublic, kNone},
    {38, u"year", {}, {}, {}, kPublic, doc_year},
    {39, u"year=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {40, u"month=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, doc_month_setter},
    {41, u"month", {{u"long", u"Boolean", kKeyword}, {u"short", u"Boolean", kKeyword}, {u"days", u"Boolean", kKeyword}}, {}, {}, kPublic, kNone},
    {42, u"week", {}, {}, {}, kPublic, doc_week},
    {43, u"week=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {44, u"weekOfYear", {}, {}, {}, kPublic, doc_week_of_year},
    {45, u"weekOfYear=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {46, u"weekOfMonth", {}, {}, {}, kPublic, doc_week_of_month},
    {47, u"weekOfMonth=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {48, u"day", {}, {}, {}, kPublic, doc_day},
    {49, u"day=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {50, u"dayOfMonth", {}, {}, {}, kPublic, doc_day_of_month},
    {51, u"dayOfMonth=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {52, u"dayOfYear", {}, {}, {}, kPublic, doc_day_of_year},
    {53, u"dayOfYear=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {54, u"dayOfWeek", {}, {}, {}, kPublic, doc_day_of_week},
    {55, u"dayOfWeek=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {56, u"dayOfWeekInMonth", {}, {}, {}, kPublic, doc_day_of_week_in_month},
    {57, u"dayOfWeekInMonth=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {58, u"AMPM", {}, {}, {}, kPublic, doc_ampm},
    {59, u"AMPM=", {{u"rhs", u"integer", kRequired}}, {}, {}, kPublic, kNone},
    {60, u"AM", {}, {}, {}, kPublic, doc_am},
    {61, u"AM=", {{u"b", u"boolean", kRequired}}, {}, {}, kPublic, kNone},
    {62, u"PM", {}, {}, {}, kPublic, doc_pm},
    {63, u"PM=", {{u"b", u"boolean", kRequired}}, {}, {}, kPublic, kNone},
    {64, u"hour", {}, {}, {}, kPublic, doc_hour},
    {65, u"hour=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {66, u"hourOfDay", {}, {}, {}, kPublic, doc_hour_of_day},
    {67, u"hourOfDay=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {68, u"hourOfAMPM", {}, {}, {}, kPublic, doc_hour_of_ampm},
    {69, u"hourOfAMPM=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {70, u"minute", {}, {}, {}, kPublic, doc_minute},
    {71, u"minute=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {72, u"second", {}, {}, {}, kPublic, doc_second},
    {73, u"second=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {74, u"millisecond", {}, {}, {}, kPublic, doc_millisecond},
    {75, u"millisecond=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {76, u"zoneOffset", {}, {}, {}, kPublic, doc_zone_offset},
    {77, u"dstOffset", {}, {}, {}, kPublic, doc_dst_offset},
    {78, u"dstOffset=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {79, u"yearWOY", {}, {}, {}, kPublic, doc_year_woy},
    {80, u"yearWOY=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {81, u"dowLocal", {}, {}, {}, kPublic, doc_dow_local},
    {82, u"dowLocal=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {83, u"extendedYear", {}, {}, {}, kPublic, doc_extended_year},
    {84, u"extendedYear=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {85, u"julianDay", {}, {}, {}, kPublic, doc_julian_day},
    {86, u"julianDay=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {87, u"millisecondsInDay", {}, {}, {}, kPublic, doc_milliseconds_in_day},
    {88, u"millisecondsInDay=", {{u"rhs", u"any", kRequired}}, {}, {}, kPublic, kNone},
    {89, u"firstDayOfWeek", {}, {}, {}, kPublic, doc_first_day_of_week},
    {90, u"firstDayOfWeek=", {{u"to", u"integer", kRequired}}, {}, {}, kPublic, kNone},
    {91, u"fixformat", {{u"format", u"string", kRequired}}, {}, {}, kPublic, kDescribed},
    {92, u"minutesBetween", {{u"other", u"date", kRequired}}, {}, {}, kPublic, doc_minutes_between},
    {93, u"hoursBetween", {{u"other", u"date", kRequired}}, {}, {}, kPublic, doc_hours_between},
    {94, u"secondsBetween", {{u"other", u"date", kRequired}}, {}, {}, kPublic, doc_seconds_between},
    {95, u"daysBetween", {{u"other", u"date", kRequired}}, {}, {}, kPublic, doc_days_between},
    {96, u"businessDaysBetween", {{u"that", u"date", kRequired}}, {}, {}, kPublic, doc_business_days_between},
    {97, u"pDifference", {{u"value", u"decimal", kRequired}, {u"field", u"integer", kRequired}}, {}, {}, kProtected, kNone},
    {98, u"getfield", {{u"field", u"keyword", kRequired}}, {}, {}, kPrivate, doc_getfield_keyword},
    {99, u"getfield", {{u"field", u"tag", kRequired}}, {}, {}, kPrivate, kNone},
    {100, u"getfield", {{u"field", u"string", kRequired}}, {}, {}, kPrivate, kNone},
    {101, u"date", {{u"n", u"null", kRequired}}, {}, u"date", kPublic, doc_date_null},
};

// The module registered once a process, whichever test gets there first.
const tivok9::TypeInfo& date_type() {
  // The lambda runs on the first call and its result is kept, so later calls cost one pointer
  // test. A null result is kept too: after a load that registers nothing, each later call throws
  // again without retrying.
  static const tivok9::TypeInfo* type = [] {
    // Covers the case where something else in the same process has already loaded the module.
    // Loading it again is avoided, and the type already registered is used.
    if (const auto* known = tivok9::find_type(intern(u"date"))) return known;
    // The interpreter is destroyed when the lambda returns, while the TypeInfo pointer is used for
    // the rest of the process. The tests therefore depend on registrations outliving the
    // interpreter that was used to load them.
    tivok9::Interp in;
    tivok9::Status status = tivok9::load_module(in, TIVOK9_MODULE_PATH);
    // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
    // lambda that returns a pointer. A failed load is recorded with its message, then control goes
    // on to the lookup, and a null from that is handled by the throw below.
    EXPECT_TRUE(status.ok()) << tivok9::utf8(status.message);
    return tivok9::find_type(intern(u"date"));
  }();
  // A reference cannot express absence, so a missing type has to leave by exception. GoogleTest
  // reports an exception that escapes a test body as a failure of that test, which is clearer than
  // the crash a null dereference would give.
  if (!type) throw std::runtime_error("the date module did not register its type");
  return *type;
}

// Picks out four methods on the type's list that the table leaves out. The quote marks are part of
// these names, so 'clear' and 'format' are excluded while the plain clear of row 14 and the plain
// format of rows 19 to 21 stay. Tags are compared with ==, which relies on intern giving equal
// tags for equal names.
bool is_data_member_accessor(const MethodInfo* method) {
  // For the two setters the equals sign comes after the closing quote, outside the quoted name. A
  // data member added to the type would need its own pair here, or its accessors would be counted
  // as table methods and upset the size check.
  for (std::u16string_view accessor : {u"'clear'", u"'clear'=", u"'format'", u"'format'="})
    if (method->name == intern(accessor)) return true;
  return false;
}

// The module's registrations in order: the type's own methods, then the free method.
std::vector<const MethodInfo*> registered_methods() {
  // Borrowed pointers into the registry; the vector owns none of the methods.
  std::vector<const MethodInfo*> methods;
  // Filtering keeps the relative order, which is what lets index i stand for row i + 1. An
  // accessor let through in the middle would push each method after it onto the wrong row.
  for (const MethodInfo* method : date_type().methods)
    if (!is_data_member_accessor(method)) methods.push_back(method);
  // Appended last, so with 100 methods left from the type, the free method lands at index 100,
  // which is row 101. A second free method called date would make 102 entries and fail the size
  // check before any row is compared.
  for (const MethodInfo* method : tivok9::free_methods(intern(u"date"))) methods.push_back(method);
  return methods;
}

// Building a std::u16string from a null pointer is undefined, so null becomes a visible marker
// instead. A missing name then shows up as an ordinary mismatch with readable output. The marker
// is unambiguous as long as no expected name is itself spelled <null>, and none in the table is.
std::u16string text_or_null(const char16_t* text) { return text ? text : u"<null>"; }

// An optional name in the registry: null when the row has none.
void expect_optional_tag(tivok9::Tag registered, std::u16string_view expected, const char* what) {
  // An empty expected name means absence, so the registered tag must be null; a tag interned from
  // an empty string would not do. The label in what is the sole clue in the output to whether the
  // rest list or the return type differed.
  if (expected.empty())
    EXPECT_EQ(registered, nullptr) << what;
  else
    EXPECT_EQ(registered, intern(expected)) << what;
}

// The same name in the record, spelled exactly.
void expect_optional_text(const char16_t* recorded, std::u16string_view expected, const char* what) {
  // Tests the pointer and not the text: a record that holds an empty string where null is expected
  // fails, and the message prints whatever was found. The other branch turns both sides into
  // strings, because comparing raw pointers would compare addresses and not spelling.
  if (expected.empty())
    EXPECT_EQ(recorded, nullptr) << what << ": " << tivok9::utf8(text_or_null(recorded));
  else
    EXPECT_EQ(text_or_null(recorded), std::u16string(expected)) << what;
}

// Checks the parameters in both places they are held. ASSERT in a void helper leaves this helper
// alone, so after a count mismatch expect_row still goes on to compare the documentation.
void expect_params(const Row& row, const MethodInfo& method) {
  // Has to pass before the loop, which indexes the registered parameters by the row's count.
  ASSERT_EQ(method.params.size(), row.params.size());
  // The record's parameter array is a bare pointer with no length, so its count is packed in the
  // flags above the low 16 bits. Row 2 has three parameters: 3 << 16 is 0x30000, the visibility
  // sits below that, and shifting right by 16 gives 3 again. Asserting it here also guards the
  // record->params[i] reads in the loop.
  ASSERT_EQ(method.record->flags >> 16, row.params.size());
  // With no parameters, as in row 7, the record must hold a null pointer; a pointer to some unused
  // array is a failure even though the count is zero.
  if (row.params.empty()) {
    EXPECT_EQ(method.record->params, nullptr);
  }
  for (size_t i = 0; i < row.params.size(); ++i) {
    // Lives until the end of this iteration and adds to the row trace set by the test, so a
    // failure names both the row and the parameter, counted from 1.
    SCOPED_TRACE("parameter " + std::to_string(i + 1));
    const Param& expected = row.params[i];
    // These three look at the registry's view, where names and types are interned tags. The three
    // after them look at the record's raw text and number, so an error made while turning one into
    // the other shows as a failure in one group alone.
    EXPECT_EQ(method.params[i].name, intern(expected.name));
    EXPECT_EQ(method.params[i].type, intern(expected.type));
    EXPECT_EQ(method.params[i].kind, expected.kind);
    EXPECT_EQ(text_or_null(method.record->params[i].name), std::u16string(expected.name));
    EXPECT_EQ(text_or_null(method.record->params[i].type), std::u16string(expected.type));
    EXPECT_EQ(method.record->params[i].kind, uintptr_t{expected.kind});
  }
}

// What the documentation of fixformat must be made of, its prose aside.
void expect_fixformat_shape(const std::u16string& doc) {
  // Splits the text at newlines and then checks each line by its fixed parts, leaving the prose
  // free. The newlines themselves are dropped from the pieces.
  std::vector<std::u16string> lines;
  // The condition is <= so that whatever follows the last newline counts as a line, even when it
  // is empty. For "a\nb", size 3, start goes 0, 2, 4 and gives "a" and "b". For "a\n", size 2,
  // start goes 0, 2, 3 and gives "a" and an empty line. An empty text gives one empty line, which
  // the count below rejects.
  for (size_t start = 0, end; start <= doc.size(); start = end + 1) {
    // find returns npos, the largest size_t, when no newline is left; min turns that into the end
    // of the text. Without it, end + 1 would wrap round to 0 and the loop would start over.
    end = std::min(doc.find(u'\n', start), doc.size());
    lines.push_back(doc.substr(start, end - start));
  }
  // Guards the fixed indexes 0 to 5 below. Six lines means exactly five newlines, so a trailing
  // newline after the closing line would make seven and fail. The whole text is printed, since a
  // wrong count does not say where the extra line is.
  ASSERT_EQ(lines.size(), 6u) << tivok9::utf8(doc);
  EXPECT_EQ(lines[0], u"/**!");
  EXPECT_TRUE(lines[1].starts_with(u"\t\t[Date->FixFormat] ")) << tivok9::utf8(lines[1]);
  // Accepts an empty line as well as one of spaces and tabs, because find_first_not_of returns
  // npos for both.
  EXPECT_EQ(lines[2].find_first_not_of(u" \t"), std::u16string::npos) << tivok9::utf8(lines[2]);
  // The space that ends the prefix matters: it makes string a whole word, so a longer type name
  // starting with the same letters is refused. What follows it is not checked.
  EXPECT_TRUE(lines[3].starts_with(u"\t\t@param format::string ")) << tivok9::utf8(lines[3]);
  // Expects @return, where the asString text uses @returns; a line with the extra s fails at that
  // letter.
  EXPECT_TRUE(lines[4].starts_with(u"\t\t@return string ")) << tivok9::utf8(lines[4]);
  EXPECT_EQ(lines[5], u"\t**/");
}

// Dispatches on the alternative the row holds. The last branch calls std::get without a test,
// which is right while Doc has three alternatives: a fourth would fall through to it and throw
// std::bad_variant_access, so it needs a branch of its own.
void expect_doc(const Row& row, const MethodInfo& method) {
  if (std::holds_alternative<NoDoc>(row.doc))
    EXPECT_EQ(method.doc, u"");
  else if (std::holds_alternative<DescribedDoc>(row.doc))
    expect_fixformat_shape(method.doc);
  else
    EXPECT_EQ(method.doc, std::u16string(std::get<std::u16string_view>(row.doc)));
}

// Compares one registration in both forms, the registry's MethodInfo and the record it points to.
// Apart from the null check, the failures here are not fatal, so a single run reports all the
// differences of a row.
void expect_row(const Row& row, const MethodInfo& method) {
  // The lines below and expect_params read through this pointer. When it is null, the rest of this
  // row is skipped and the test moves on to the next one.
  ASSERT_NE(method.record, nullptr);
  bool free_method = row.number == 101;
  // Identity, not name: a method of the type must point to the very TypeInfo that date_type
  // returns, and the free method must have no owner.
  EXPECT_EQ(method.owner, free_method ? nullptr : &date_type());
  // The free method's record is expected to hold a null owner, which text_or_null reports as the
  // marker, so one comparison serves both cases.
  EXPECT_EQ(text_or_null(method.record->owner), free_method ? u"<null>" : u"date");
  EXPECT_EQ(method.name, intern(row.name));
  EXPECT_EQ(text_or_null(method.record->name), std::u16string(row.name));
  expect_optional_tag(method.rest, row.rest, "rest list");
  expect_optional_text(method.record->rest, row.rest, "rest list");
  expect_optional_tag(method.returns, row.returns, "return type");
  expect_optional_text(method.record->returns, row.returns, "return type");
  EXPECT_EQ(method.visibility, row.visibility);
  // The low 16 bits hold the visibility; expect_params checks the bits above. Masking keeps the
  // parameter count out: for row 98, with one parameter, the 0x10000 is dropped and the private
  // value is left.
  EXPECT_EQ(method.record->flags & 0xffff, uintptr_t{row.visibility});
  expect_params(row, method);
  expect_doc(row, method);
}

// Pairs methods and rows by position and not by name, as names repeat: onCreate occurs five times,
// format and getfield three times each, and + twice. A change in registration order therefore
// fails even when the set of methods is the same.
TEST(Registration, EveryMethodInTableOrder) {
  std::vector<const MethodInfo*> methods = registered_methods();
  // Comes before the loop because the loop uses one index for both vectors. A method added to or
  // removed from the module stops the test here, ahead of a long run of shifted mismatches.
  ASSERT_EQ(methods.size(), expected_rows.size());
  for (size_t i = 0; i < methods.size(); ++i) {
    const Row& row = expected_rows[i];
    // The number is needed beside the name to tell overloads apart, such as rows 19, 20 and 21,
    // which are all format.
    SCOPED_TRACE("row " + std::to_string(row.number) + " " + tivok9::utf8(row.name));
    // A check on the table itself: index 0 must hold row 1. It catches a row inserted without
    // renumbering those after it, which would mislabel failures and could move the special number
    // 101 off the free method. Being in the test body, a failure ends the whole test.
    ASSERT_EQ(row.number, static_cast<int>(i + 1));
    expect_row(row, *methods[i]);
  }
}

// Covers what the rows cannot show: the type's own documentation, its parent, and the trait
// registered along with it.
TEST(Registration, TypeCarriesItsCommentAndTheTraitNone) {
  // Must come before the trait lookup below. When this test is run alone, this call is what loads
  // the module, and the trait can be found only after that.
  const tivok9::TypeInfo& type = date_type();
  EXPECT_EQ(type.doc, std::u16string(doc_type));
  // Fatal, since the next line reads the parent's name.
  ASSERT_NE(type.parent, nullptr);
  EXPECT_EQ(type.parent->name, intern(u"ucal"));
  const tivok9::TraitInfo* trait = tivok9::find_trait(intern(u"$$trait.date"));
  ASSERT_NE(trait, nullptr);
  // The trait must have empty text, so the type's comment must not have been attached to it as
  // well.
  EXPECT_EQ(trait->doc, u"");
  // Whole vectors are compared, so there must be exactly one import; a second one fails just as a
  // missing one does.
  EXPECT_EQ(trait->imports, std::vector<tivok9::Tag>{intern(u"trait_serializable")});
}

}  // namespace
