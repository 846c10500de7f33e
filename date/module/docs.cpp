/*
 * Holds the documentation texts of the date type and its methods as UTF-16 literals, each behind a
 * constant pointer, with no logic of its own. The header has to be included here: a const pointer
 * at namespace scope is private to its file unless an extern declaration comes first, and without
 * one other files would fail to link. A literal initialises each pointer, so it is set before a
 * run-time initialiser in another file can copy it. The texts last for the whole run and are not
 * freed. The \n and \t escapes, comment markers and indentation belong to the text.
 */
#include "module/docs.h"

namespace date_module::docs {

// The same text is spelled out again as type_doc in records.cpp, and run() hands that copy to the
// registration, so an edit has to be made in both places. Its lines are indented by one tab, where
// most method texts use two.
const char16_t* const type =
    u"/**!\n\tDate is a type which represents a date/time.\n\t\n\tThe date type is used to parse and format date/time strings and to perform\n\tdate/time calcluations.  Dates can automatically parse many common date/time\n\tformats.  Dates support standard math operations.\n\t\n**/";
// The widest of the creator texts: it describes string, date, integer and decimal input together,
// which is why the three overload texts after it give little more than a parameter and a result.
// The number in the name keeps the creators apart, since overloads share one method name.
const char16_t* const oncreate86 =
    u"/**!\n\t\t[Date] creates a new date type.\n\t\t\n\t\tBy default the current date/time is returned.  If a string is\n\t\tspecified then it is parsed to determine the date/time\n\t\trepresented.  An optional -Format specifies the format for the\n\t\tdate/time.  Also accepts a date object to perform a copy or an\n\t\tinteger or decimal number of seconds.  An optional -Locale can\n\t\talso be specified.\n\t\t\n\t\t@param date::string='' The date/time string to be parsed.\n\t\t@param format::string='' Optional format string.\n\t\t@param locale::locale='' Optional locale string.\n\t\t@returns duration\n\t**/";
// The unit is seconds, not milliseconds: 86400 means one day after the start of 1970. A value
// taken from asRaw would have to be divided by 1000 first.
const char16_t* const oncreate92 =
    u"/**!\n\t\t@param date::integer The number of seconds since 1/1/1970.\n\t\t@returns date\n\t**/";
// Same unit as the integer creator, but the type leaves room for a fraction: 1.5 means one and a
// half seconds.
const char16_t* const oncreate98 =
    u"/**!\n\t\t@param date::decimal The number of seconds since 1/1/1970.\n\t\t@returns date\n\t**/";
// Promises a copy, so callers will expect a change to the new date to leave the given one as it
// was.
const char16_t* const oncreate104 =
    u"/**!\n\t\t@param date::date The date object to copy.\n\t\t@returns date\n\t**/";
// Names no pattern, only "the default format". Saving a date does not depend on that default:
// serializationelements passes its own pattern and locale to format.
const char16_t* const asstring =
    u"/**!\n\t\t[Date->asString] converts a date to string using the default format.\n\t\t@returns string\n\t**/";
// Counterpart of the integer creator, in the same unit: one day after the start of 1970 is 86400.
const char16_t* const asinteger =
    u"/**!\n\t\t[Date->asInteger] returns the number of seconds from 1/1/1970 to the date/time.\n\t\t@returns integer\n\t**/";
// Differs from asInteger in the result type, not in the unit; both count seconds.
const char16_t* const asdecimal =
    u"/**!\n\t\t[Date->asDecimal] returns the number of seconds from 1/1/1970 to the date/time.\n\t\t@returns decimal\n\t**/";
// The unit changes here to milliseconds although the result is a decimal like that of asDecimal:
// one day is 86400000 here and 86400 there.
const char16_t* const asraw =
    u"/**!\n\t\t[Date->asRaw] returns the number of milliseconds from 1/1/1970 to the date/time.\n\t\t@returns decimal\n\t**/";
// Add carries into the larger fields, which is what sets it apart from roll: 23:30 plus 60 minutes
// is 00:30 on the next day. The list stops at the seven basic fields, as it does for roll and
// clear.
const char16_t* const add =
    u"/**!\n\t\t[Date->Add] adds a value to one or more of the fields of the date. \n\t\t\n\t\tFields are specified as parameters to the tag and as many can\n\t\tbe specified as desired.  If a field overflows then other fields\n\t\tare adjusted automatically.  For example, adding 60 minutes will\n\t\tadjust the hour field forward one hour.\n\t\t\n\t\t@param year::integer Modifies the year field for the date.\n\t\t@param month::integer Modifies the month field for the date.\n\t\t@param week::integer Modifies the week field for the date.\n\t\t@param day::integer Modifies the day field for the date.\n\t\t@param hour::integer Modifies the hour field for the date.\n\t\t@param minute::integer Modifies the minute field for the date.\n\t\t@param second::integer Modifies the second field for the date.\n\t**/";
// Roll wraps inside the one field and carries nothing: 23:30 rolled by 45 minutes is 23:15, since
// 30 + 45 = 75 and 75 - 60 = 15, with the hour still 23. Add would give 00:15 on the next day.
const char16_t* const roll =
    u"/**!\n\t\t[Date->Roll] adds a value to one or more of the fields of the date. \n\t\t\n\t\tFields are specified as parameters to the tag and as many can\n\t\tbe specified as desired.  If a field overflows then other fields\n\t\tare not affected.  For example, rolling 60 minutes doesn't\n\t\tchange the date at all since the minute field will roll back to\n\t\tits original value and the hour field will not be modified.\n\t\t\n\t\t@param year::integer Modifies the year field for the date.\n\t\t@param month::integer Modifies the month field for the date.\n\t\t@param week::integer Modifies the week field for the date.\n\t\t@param day::integer Modifies the day field for the date.\n\t\t@param hour::integer Modifies the hour field for the date.\n\t\t@param minute::integer Modifies the minute field for the date.\n\t\t@param second::integer Modifies the second field for the date.\n\t**/";
// Naming no field resets the whole date, so a caller who builds the field list at run time must
// watch for an empty one. Restoring allows for a cleared date: acceptdeserializedelement does not
// fail on an empty saved text.
const char16_t* const clear =
    u"/**!\n\t\t[Date->Clear] resets the fields of the date to their default values. \n\t\t\n\t\tFields are specified as parameters to the tag and as many can\n\t\tbe specified as desired.  If no field is specified then the\n\t\tentire date is reset to default values.\n\t\t\n\t\t@param year::integer Modifies the year field for the date.\n\t\t@param month::integer Modifies the month field for the date.\n\t\t@param week::integer Modifies the week field for the date.\n\t\t@param day::integer Modifies the day field for the date.\n\t\t@param hour::integer Modifies the hour field for the date.\n\t\t@param minute::integer Modifies the minute field for the date.\n\t\t@param second::integer Modifies the second field for the date.\n\t**/";
// The same 22 fields are listed in the texts of max, min and set, so a field added to one belongs
// in all four. Unlike add and set, this takes one field a call, because it has a single result.
const char16_t* const get =
    u"/**!\n\t\t[Date->Get] gets the current value for one field of the date.\n\t\t\n\t\tOnly one field value can be fetched at a time.  Note that many\n\t\tof the more common fields can also be retrieved through individual\n\t\tmember tags.\n\t\t\n\t\t@param year::integer Gets the year field for the date.\n\t\t@param month::integer Gets the month field for the date.\n\t\t@param week::integer Gets the week field for the date.\n\t\t@param day::integer Gets the day field for the date.\n\t\t@param hour::integer Gets the hour field for the date.\n\t\t@param minute::integer Gets the minute field for the date.\n\t\t@param second::integer Gets the second field for the date.\n\t\t@param weekofyear::integer Gets the week of year field for the date.\n\t\t@param weekofmonth::integer Gets the week of month field for the date.\n\t\t@param dayofmonth::integer Gets the day of month field for the date.\n\t\t@param dayofyear::integer Gets the day of year field for the date.\n\t\t@param dayofweek::integer Gets the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Gets the day of week in month field for the date.\n\t\t@param ampm::integer Gets the am/pm field for the date.\n\t\t@param hourofday::integer Gets the hour of day field for the date.\n\t\t@param zoneoffset::integer Gets the time zone offset field for the date.\n\t\t@param dstoffset::integer Gets the dst offset field for the date.\n\t\t@param yearwoy::integer Gets the year week of year field for the date.\n\t\t@param dowlocal::integer Gets the local day of week field for the date.\n\t\t@param extendedyear::integer Gets the extended year field for the date.\n\t\t@param julianday::integer Gets the julian day field for the date.\n\t\t@param millisecondsinday::integer Gets the milliseconds in day field for the date.\n\t**/";
// The answer depends on the date held, not on the field alone: for the day of the month it is 29
// in February 2024 and 28 in February 2023, not a fixed 31. A caller must ask again after changing
// the month or year.
const char16_t* const max =
    u"/**!\n\t\t[Date->Max] gets the maximum possible value for one field of the date.\n\t\t\n\t\tOnly one maximum value can be fetched at a time.  The maximum\n\t\tvalue is dependent on the current date/time.  For example, the\n\t\t-DayOfMonth selector will return the number of days in the\n\t\tcurrent month.\n\t\t\n\t\t@param year::integer Gets the maximum value for the year field for the date.\n\t\t@param month::integer Gets the maximum value for the month field for the date.\n\t\t@param week::integer Gets the maximum value for the week field for the date.\n\t\t@param day::integer Gets the maximum value for the day field for the date.\n\t\t@param hour::integer Gets the maximum value for the hour field for the date.\n\t\t@param minute::integer Gets the maximum value for the minute field for the date.\n\t\t@param second::integer Gets the maximum value for the second field for the date.\n\t\t@param weekofyear::integer Gets the maximum value for the week of year field for the date.\n\t\t@param weekofmonth::integer Gets the maximum value for the week of month field for the date.\n\t\t@param dayofmonth::integer Gets the maximum value for the day of month field for the date.\n\t\t@param dayofyear::integer Gets the maximum value for the day of year field for the date.\n\t\t@param dayofweek::integer Gets the maximum value for the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Gets the maximum value for the day of week in month field for the date.\n\t\t@param ampm::integer Gets the maximum value for the am/pm field for the date.\n\t\t@param hourofday::integer Gets the maximum value for the hour of day field for the date.\n\t\t@param zoneoffset::integer Gets the maximum value for the time zone offset field for the date.\n\t\t@param dstoffset::integer Gets the maximum value for the dst offset field for the date.\n\t\t@param yearwoy::integer Gets the maximum value for the year week of year field for the date.\n\t\t@param dowlocal::integer Gets the maximum value for the local day of week field for the date.\n\t\t@param extendedyear::integer Gets the maximum value for the extended year field for the date.\n\t\t@param julianday::integer Gets the maximum value for the julian day field for the date.\n\t\t@param millisecondsinday::integer Gets the maximum value for the milliseconds in day field for the date.\n\t**/";
// Unlike the text of max, this one does not say that the answer follows the date held.
const char16_t* const min =
    u"/**!\n\t\t[Date->Min] gets the minimum possible value for one field of the date.\n\t\t\n\t\tOnly one minimum value can be fetched at a time.\n\t\t\n\t\t@param year::integer Gets the minimum value for the year field for the date.\n\t\t@param month::integer Gets the minimum value for the month field for the date.\n\t\t@param week::integer Gets the minimum value for the week field for the date.\n\t\t@param day::integer Gets the minimum value for the day field for the date.\n\t\t@param hour::integer Gets the minimum value for the hour field for the date.\n\t\t@param minute::integer Gets the minimum value for the minute field for the date.\n\t\t@param second::integer Gets the minimum value for the second field for the date.\n\t\t@param weekofyear::integer Gets the minimum value for the week of year field for the date.\n\t\t@param weekofmonth::integer Gets the minimum value for the week of month field for the date.\n\t\t@param dayofmonth::integer Gets the minimum value for the day of month field for the date.\n\t\t@param dayofyear::integer Gets the minimum value for the day of year field for the date.\n\t\t@param dayofweek::integer Gets the minimum value for the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Gets the minimum value for the day of week in month field for the date.\n\t\t@param ampm::integer Gets the minimum value for the am/pm field for the date.\n\t\t@param hourofday::integer Gets the minimum value for the hour of day field for the date.\n\t\t@param zoneoffset::integer Gets the minimum value for the time zone offset field for the date.\n\t\t@param dstoffset::integer Gets the minimum value for the dst offset field for the date.\n\t\t@param yearwoy::integer Gets the minimum value for the year week of year field for the date.\n\t\t@param dowlocal::integer Gets the minimum value for the local day of week field for the date.\n\t\t@param extendedyear::integer Gets the minimum value for the extended year field for the date.\n\t\t@param julianday::integer Gets the minimum value for the julian day field for the date.\n\t\t@param millisecondsinday::integer Gets the minimum value for the milliseconds in day field for the date.\n\t**/";
// The 29 in the text's example rests on 2008 being a leap year; another year would need another
// number. Since one field can alter others, the fields passed may not be the only ones that differ
// afterwards.
const char16_t* const set =
    u"/**!\n\t\t[Date->Set] sets the current value for one field of the date.\n\t\t\n\t\tFields are specified as parameters to the tag and as many can be\n\t\tspecified as desired.  If a field overflows then other fields\n\t\tmay be modified as well.  For example, if you have the date\n\t\t3/31/2008 and you set the month to 2 then the day will be\n\t\tadjusted to 29 automatically resulting in 2/29/2008.\n\t\t\n\t\t@param year::integer Sets the year field for the date.\n\t\t@param month::integer Sets the month field for the date.\n\t\t@param week::integer Sets the week field for the date.\n\t\t@param day::integer Sets the day field for the date.\n\t\t@param hour::integer Sets the hour field for the date.\n\t\t@param minute::integer Sets the minute field for the date.\n\t\t@param second::integer Sets the second field for the date.\n\t\t@param weekofyear::integer Sets the week of year field for the date.\n\t\t@param weekofmonth::integer Sets the week of month field for the date.\n\t\t@param dayofmonth::integer Sets the day of month field for the date.\n\t\t@param dayofyear::integer Sets the day of year field for the date.\n\t\t@param dayofweek::integer Sets the day of week field for the date.\n\t\t@param dayofweekinmonth::integer Sets the day of week in month field for the date.\n\t\t@param ampm::integer Sets the am/pm field for the date.\n\t\t@param hourofday::integer Sets the hour of day field for the date.\n\t\t@param zoneoffset::integer Sets the time zone offset field for the date.\n\t\t@param dstoffset::integer Sets the dst offset field for the date.\n\t\t@param yearwoy::integer Sets the year week of year field for the date.\n\t\t@param dowlocal::integer Sets the local day of week field for the date.\n\t\t@param extendedyear::integer Sets the extended year field for the date.\n\t\t@param julianday::integer Sets the julian day field for the date.\n\t\t@param millisecondsinday::integer Sets the milliseconds in day field for the date.\n\t**/";
// ICU's Gregorian calendar numbers the eras 0 for BC and 1 for AD. The era matters whenever year
// is read, as 44 BC and 44 AD share the year number 44.
const char16_t* const era =
    u"/**!\n\t\t[Data->Era] accessor for getting or setting the era.\n\t\t@returns integer\n \t**/";
// Counts within the era, so it does not order dates across the BC/AD boundary; extendedyear does.
const char16_t* const year =
    u"/**!\n\t\t[Date->Year] accessor for getting or setting the year field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Carries the "_e" that stands for "=" in the body names, so it is called after the setter, unlike
// its neighbours. The text itself covers both getting and setting.
const char16_t* const month_e =
    u"/**!\n\t\t[Date->Month] accessor for getting or setting the month field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// A synonym of weekOfYear, so the two texts have to keep saying the same thing.
const char16_t* const week =
    u"/**!\n\t\t[Date->Week] accessor for getting or setting the week of year\n\t\tfield for the date.  Supports += and -= operators.  Synonym for\n\t\t[Date->WeekOfYear]\n\t\t@returns integer\n \t**/";
// Week numbers depend on which day starts the week and how many days the first week needs. Sunday
// 1 January 2023 is in week 1 by the usual US rule, but in week 52 of 2022 by the ISO rule.
const char16_t* const weekofyear =
    u"/**!\n\t\t[Date->WeekOfYear] accessor for getting or setting the week of\n\t\tyear field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Follows the same week rules within a month. In ICU, days that come before the first week long
// enough to count fall in week 0, so 1 is not a sure lower bound.
const char16_t* const weekofmonth =
    u"/**!\n\t\t[Date->WeekOfYear] accessor for getting or setting the week of\n\t\tmonth field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// A synonym of dayOfMonth; a change of meaning in one text has to reach the other.
const char16_t* const day =
    u"/**!\n\t\t[Date->Day] accessor for getting or setting the day of month\n\t\tfield for the date.  Supports += and -= operators.  Synonym of\n\t\t[Date->DayOfMontbh].\n\t\t@returns integer\n \t**/";
// Starts at 1, and its upper end moves between 28 and 31 with the month, which max reports for the
// date held.
const char16_t* const dayofmonth =
    u"/**!\n\t\t[Date->DayOfMonth] accessor for getting or setting the day of\n\t\tmonth field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Starts at 1 and shifts in leap years: 1 March is day 60 in 2023 and day 61 in 2024.
const char16_t* const dayofyear =
    u"/**!\n\t\t[Date->DayOfYear] accessor for getting or setting the day of\n\t\tyear field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// ICU numbers the days from Sunday as 1 to Saturday as 7, whichever day starts the week. For a
// number that follows the locale see dowlocal.
const char16_t* const dayofweek =
    u"/**!\n\t\t[Date->DayOfWeek] accessor for getting or setting the day of\n\t\tweek field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Tells which occurrence of its weekday a date is, so it does not depend on where weeks start. The
// 15th is the third: (15 - 1) / 7 + 1 = 3 in whole numbers. The 29th gives 5.
const char16_t* const dayofweekinmonth =
    u"/**!\n\t\t[Date->DayOfWeekInMonth] accessor for getting or setting the day\n\t\tof week in month field for the date.  Supports += and -=\n\t\toperators.\n\t\t@returns integer\n \t**/";
// An integer, where am and pm give booleans for the same field; ICU uses 0 for AM and 1 for PM.
const char16_t* const ampm =
    u"/**!\n\t\t[Date->AMPM] accessor for getting or setting the AM/PM field for\n\t\tthe date.\n\t\t@returns integer\n \t**/";
// Only setting it to true is described; the text is silent on false. Converting 15:20 to AM means
// 03:20.
const char16_t* const am =
    u"/**!\n\t\t[Date->AM] returns true if the date is AM. If set to true then the\n\t\tdate is converted to AM.\n\t\t@returns boolean\n \t**/";
// The mirror of am: 03:20 converted to PM means 15:20. Noon counts as PM and midnight as AM.
const char16_t* const pm =
    u"/**!\n\t\t[Date->PM] returns true if the date is PM. If set to true then the\n\t\tdate is converted to PM.\n\t\t@returns boolean\n \t**/";
// The text does not say whether the clock has 12 or 24 hours, while hourofday and hourofampm are
// told apart by just that. Check the method body before relying on either.
const char16_t* const hour =
    u"/**!\n\t\t[Date->Hour] accessor for getting or setting the hour field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// The 24-hour reading, 0 to 23: 15:20 gives 15.
const char16_t* const hourofday =
    u"/**!\n\t\t[Date->HourOfDay] accessor for getting or setting the hour of day field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// The 12-hour reading: 15:20 gives 3. ICU counts this field from 0 to 11, so noon and midnight are
// 0, not 12, and only the AM/PM field tells them apart.
const char16_t* const hourofampm =
    u"/**!\n\t\t[Date->HourOfAMPM] accessor for getting or setting the 12-hour of day field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// The minute within the hour, not a running total; minutesbetween covers spans of time.
const char16_t* const minute =
    u"/**!\n\t\t[Date->Minute] accessor for getting or setting the minute field for\n\t\tthe date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Whole seconds within the minute; the fraction is a field of its own, millisecond.
const char16_t* const second =
    u"/**!\n\t\t[Date->Second] accessor for getting or setting the second field\n\t\tfor the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// The part below one second, 0 to 999. The serialized form is written only to the second, so this
// part is not in the saved text.
const char16_t* const millisecond =
    u"/**!\n\t\t[Date->Millisecond] accessor for getting or setting the\n\t\tmillisecond field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// ICU holds this field in milliseconds and without daylight saving time: an hour east of UTC is
// 3600000.
const char16_t* const zoneoffset =
    u"/**!\n\t\t[Date->ZoneOffset] accessor for getting or setting the time zone\n\t\toffset field for the date.\n\t\t@returns integer\n \t**/";
// Comes on top of the zone offset, so the full distance from UTC is the sum of the two. New York
// in summer has -18000000 + 3600000 = -14400000 milliseconds, or four hours behind.
const char16_t* const dstoffset =
    u"/**!\n\t\t[Date->DSTOffset] accessor for getting or setting the daylight\n\t\tsaving time (DST) offset field for the date.  Supports += and -=\n\t\toperators.\n\t\t@returns integer\n \t**/";
// The year that the week number belongs to, which can differ from the calendar year around New
// Year: by the ISO rule 30 December 2024 is in week 1 of 2025. Pair weekofyear with this field,
// not with year.
const char16_t* const yearwoy =
    u"/**!\n\t\t[Date->YearWOY] accessor for getting or setting the year week of\n\t\tyear field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Counts from the first day of the week in force, which gets 1. Sunday is thus 1 where weeks start
// on Sunday and 7 where they start on Monday.
const char16_t* const dowlocal =
    u"/**!\n\t\t[Date->DOWLocal] accessor for getting or setting the local day\n\t\tof week field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// One unbroken count across the eras: 1 BC is 0 and 44 BC is -43. The saved text is written with
// this kind of year, so that a BC date reads back as itself.
const char16_t* const extendedyear =
    u"/**!\n\t\t[Date->ExtendedYear] accessor for getting or setting the\n\t\textended year field for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// A running day number, handy for whole-day differences. In ICU it changes at local midnight, not
// at noon as in astronomy; 1 January 1970 is 2440588.
const char16_t* const julianday =
    u"/**!\n\t\t[Date->JulianDay] accessor for getting or setting the Julian day\n\t\tfield for the date.  Supports += and -= operators.\n\t\t@returns integer\n \t**/";
// Time of day as one number: 13:00 is 13 * 3600 * 1000 = 46800000 on a day without a clock change.
const char16_t* const millisecondsinday =
    u"/**!\n\t\t[Date->MillisecondsInDay] accessor for getting or setting the\n\t\tmilliseconds in day field for the date.  Supports += and -=\n\t\toperators.\n\t\t@returns integer\n \t**/";
// Moving the first day of the week shifts what weekofyear, weekofmonth and dowlocal report, though
// the moment in time stays the same.
const char16_t* const firstdayofweek =
    u"/**!\n\t\tdate->firstDayOfWeek accessor for gettingsetting the first day of the week\n\t\t@returns integer\n\t**/";
// Concerns pattern strings, not dates: one pattern goes in and another comes out. It writes
// "@return", as getfield does, where other texts write "@returns", so a reader of these tags has
// to accept both.
const char16_t* const fixformat =
    u"/**!\n\t\t[Date->FixFormat] modifies a date format string from the earlier release for compatibility with the current release.\n\t\t\n\t\t@param format::string The date format string of the earlier release to be output.\n\t\t@return string The date format string of the current release.\n\t**/";
// This and the four texts after it close with a single star and carry no parameter or result tags.
// None of them says which sign the result has when the parameter is the earlier date.
const char16_t* const minutesbetween =
    u"/**!\n\t\tReturns the number of minutes between this date and the parameter date\n\t*/";
// Rounding is left open: 90 minutes is one and a half hours, and the text does not say which whole
// number, if any, that becomes.
const char16_t* const hoursbetween =
    u"/**!\n\t\tReturns the number of hours between this date and the parameter date\n\t*/";
// The finest unit of this group; milliseconds are not mentioned.
const char16_t* const secondsbetween =
    u"/**!\n\t\tReturns the number of seconds between this date and the parameter date\n\t*/";
// Does not say whether calendar days or spans of 24 hours are counted. From 23:00 to 01:00 the
// date changes, yet only two hours pass.
const char16_t* const daysbetween =
    u"/**!\n\t\tReturns the number of days between this date and the parameter date\n\t*/";
// Does not say which days count as business days, nor whether the two end dates are included.
const char16_t* const businessdaysbetween =
    u"/**!\n\t\tReturns the number of business days between this date and the parameter date\n\t*/";
// Marked "@private", as a helper for turning a field name into ICU's number for it. One text
// covers a tag, a keyword or a string as input, though the bodies have a separate overload for
// tags.
const char16_t* const getfield =
    u"/**!\n\t\t[Date->GetField] returns the ucal constant for a given keyword.\n\t\n\t\t@private\n\t\t@param field The tag, keyword, or string representing the field.\n\t\t@return integer The ucal constant for the keyword.\n\t**/";
// Kept for old callers that create a date from null, so removing the function would break them.
// The text starts its lines with one tab, like that of the type.
const char16_t* const date_null =
    u"/**!\n\tCompatibility date creator given a null\n\tNot useful, but here to let old code work\n*/";

}  // namespace date_module::docs
