#include "construct/text_layouts.h"

#include <algorithm>
#include <array>

namespace date_module::layouts {

namespace {

// Within each list the most precise layout comes first, so that a shorter
// one never reads just the prefix of a longer text. For the same reason the
// 12-hour layouts go before the 24-hour ones: "03/01/2008 1:30 PM" would
// otherwise be read as 01:30 with the marker left over.
constexpr std::u16string_view kDateAndTimeDashed[] = {
    u"yyyy-MM-dd'T'HH:mm:ss", u"yyyy-MM-dd'T'HH:mm", u"yyyy-MM'T'HH:mm:ss", u"yyyy-MM'T'HH:mm",
    u"yyyy-MM-dd HH:mm:ss",   u"yyyy-MM-dd HH:mm",   u"yyyy-MM HH:mm:ss",   u"yyyy-MM HH:mm",
};
constexpr std::u16string_view kDateAndTimeSlashed[] = {
    u"MM/dd/yyyy hh:mm:ss a", u"MM/dd/yyyy hh:mm a", u"MM/yyyy hh:mm:ss a", u"MM/yyyy hh:mm a",
    u"MM/dd/yyyy HH:mm:ss",   u"MM/dd/yyyy HH:mm",   u"MM/yyyy HH:mm:ss",   u"MM/yyyy HH:mm",
};
// The same with the day before the month, for the locales that write it so.
constexpr std::u16string_view kDateAndTimeSlashedDayFirst[] = {
    u"dd/MM/yyyy hh:mm:ss a", u"dd/MM/yyyy hh:mm a", u"MM/yyyy hh:mm:ss a", u"MM/yyyy hh:mm a",
    u"dd/MM/yyyy HH:mm:ss",   u"dd/MM/yyyy HH:mm",   u"MM/yyyy HH:mm:ss",   u"MM/yyyy HH:mm",
};
constexpr std::u16string_view kDateDashed[] = {u"yyyy-MM-dd", u"yyyy-MM"};
constexpr std::u16string_view kDateSlashed[] = {u"MM/dd/yyyy", u"yyyy/MM"};
constexpr std::u16string_view kDateSlashedDayFirst[] = {u"dd/MM/yyyy", u"yyyy/MM"};
constexpr std::u16string_view kTimeOrCompactOrMail[] = {
    u"yyyyMMdd'T'HH:mm:ss",
    u"yyyyMMdd'T'HH:mm",
    u"yyyyMM'T'HH:mm:ss",
    u"yyyyMM'T'HH:mm",
    u"hh:mm:ss a",
    u"hh:mm a",
    u"HH:mm:ss",
    u"HH:mm",
    u"EEE, d MMM yyyy HH:mm:ss Z",
    u"d MMM yyyy HH:mm:ss Z",
    u"EEE MMM d HH:mm:ss z yyyy",
};
constexpr std::u16string_view kCompact[] = {
    u"yyyyMMddHHmmss", u"yyyyMMdd'T'HHmmss", u"yyyyMMdd'T'HHmm", u"yyyyMMdd'T'HH", u"yyyyMMdd", u"yyyyMM",
    u"yyyy",
};

// The candidate lists in the order of their rows, each with what the text
// must hold for it; slashed dates in the locale's order of month and day.
struct Row {
  bool dash, slash, colon;
  Patterns patterns;
};
using Rows = std::array<Row, 6>;
constexpr Rows rows_with(Patterns date_and_time_slashed, Patterns date_slashed) {
  return {{
      {true, false, true, kDateAndTimeDashed},
      {false, true, true, date_and_time_slashed},
      {true, false, false, kDateDashed},
      {false, true, false, date_slashed},
      {false, false, true, kTimeOrCompactOrMail},
      {false, false, false, kCompact},
  }};
}
constexpr Rows kRowsMonthFirst = rows_with(kDateAndTimeSlashed, kDateSlashed);
constexpr Rows kRowsDayFirst = rows_with(kDateAndTimeSlashedDayFirst, kDateSlashedDayFirst);

// Layouts of other parsers' common texts. Mail and news headers (with or
// without weekday and seconds, two-digit years, RFC 850's full weekday) and
// the C library's time text, with a zone or without, an era last; the year
// before the time, as script engines write a date.
constexpr std::u16string_view kHeaders[] = {
    u"EEE, d MMM yyyy HH:mm:ss z", u"EEE, d MMM yyyy HH:mm z",    u"d MMM yyyy HH:mm:ss z",
    u"d MMM yyyy HH:mm z",         u"EEE, d MMM yy HH:mm:ss z",   u"EEE, d MMM yy HH:mm z",
    u"d MMM yy HH:mm:ss z",        u"EEEE, dd-MMM-yy HH:mm:ss z", u"EEE MMM d HH:mm:ss z yyyy G",
    u"EEE MMM d HH:mm:ss yyyy",    u"EEE MMM d HH:mm:ss yyyy G",  u"EEE MMM d yyyy HH:mm:ss",
};
// ISO 8601 beyond the table: ordinal dates, basic times after an extended
// date, a date and time of twelve digits, an hour alone after the "T"; and
// the year first with slashes or dots.
constexpr std::u16string_view kIsoAndYearFirst[] = {
    u"yyyy-DDD'T'HH:mm:ss", u"yyyy-DDD'T'HH:mm",    u"yyyy-DDD",
    u"yyyy-MM-dd'T'HHmmss", u"yyyy-MM-dd'T'HHmm",   u"yyyyMMddHHmm",
    u"yyyy-MM-dd'T'HH",     u"yyyy/MM/dd HH:mm:ss", u"yyyy/MM/dd HH:mm",
    u"yyyy/MM/dd",          u"yyyy.MM.dd HH:mm:ss", u"yyyy.MM.dd HH:mm",
    u"yyyy.MM.dd",
};
// ISO 8601 week dates, extended and basic, with a time or without; each
// with the date part the date stores in its place.
constexpr std::u16string_view kWeekDates[] = {
    u"YYYY-'W'ww-e'T'HH:mm:ss", u"YYYY-'W'ww-e'T'HH:mm", u"YYYY-'W'ww-e", u"YYYY'W'wwe'T'HHmmss",
    u"YYYY'W'wwe'T'HHmm",       u"YYYY'W'wwe",           u"YYYY-'W'ww",   u"YYYY'W'ww",
};
constexpr std::pair<std::u16string_view, std::u16string_view> kWeekDateParts[] = {
    {u"YYYY-'W'ww-e", u"yyyy-MM-dd"},
    {u"YYYY'W'wwe", u"yyyyMMdd"},
    {u"YYYY-'W'ww", u"yyyy-MM-dd"},
    {u"YYYY'W'ww", u"yyyyMMdd"},
};
// Numeric dates with the year last (a four-digit year with slashes is the
// table's). With slashes or dashes the month comes first or second as in the
// locale's short date; with dots the day comes first, as wherever dots are
// written.
constexpr std::u16string_view kMonthFirst[] = {
    u"MM/dd/yyyy",        u"MM-dd-yyyy HH:mm:ss", u"MM-dd-yyyy HH:mm", u"MM-dd-yyyy",
    u"MM/dd/yy HH:mm:ss", u"MM/dd/yy HH:mm",      u"MM/dd/yy",         u"MM-dd-yy",
};
constexpr std::u16string_view kDayFirst[] = {
    u"dd-MM-yyyy HH:mm:ss", u"dd-MM-yyyy HH:mm", u"dd-MM-yyyy", u"dd/MM/yy HH:mm:ss",
    u"dd/MM/yy HH:mm",      u"dd/MM/yy",         u"dd-MM-yy",
};
constexpr std::u16string_view kDotted[] = {
    u"dd.MM.yyyy HH:mm:ss", u"dd.MM.yyyy HH:mm", u"dd.MM.yyyy",
    u"dd.MM.yy HH:mm:ss",   u"dd.MM.yy HH:mm",   u"dd.MM.yy",
};
// Month names in the date's locale, abbreviated or full (ICU reads MMM as
// the abbreviation only), with or without weekday; then a time with a marker
// and no minutes, and a year with its era.
constexpr std::u16string_view kNamesAndRest[] = {
    u"EEEE, MMMM d, yyyy",
    u"EEE, MMM d, yyyy",
    u"EEEE, d MMMM yyyy",
    u"EEE, d MMM yyyy",
    u"MMMM d, yyyy HH:mm:ss",
    u"MMMM d, yyyy HH:mm",
    u"MMMM d, yyyy",
    u"MMM d, yyyy HH:mm:ss",
    u"MMM d, yyyy HH:mm",
    u"MMM d, yyyy",
    u"MMMM d yyyy HH:mm:ss",
    u"MMMM d yyyy",
    u"MMM d yyyy HH:mm:ss",
    u"MMM d yyyy HH:mm",
    u"MMM d yyyy",
    u"d MMMM yyyy HH:mm:ss",
    u"d MMMM yyyy HH:mm",
    u"d MMMM yyyy",
    u"d MMM yyyy HH:mm",
    u"d MMM yyyy",
    u"dd-MMM-yyyy HH:mm:ss",
    u"dd-MMM-yyyy",
    u"dd-MMM-yy",
    u"yyyy-MMM-dd HH:mm:ss",
    u"yyyy-MMM-dd",
    u"MMM.dd.yyyy",
    u"MMMM yyyy",
    u"MMM yyyy",
    u"h a",
    u"yyyy G",
};

// Zone designators after a parsed date, by the length of the trimmed text.
constexpr std::u16string_view kZoneGeneric[] = {u"v"};
constexpr std::u16string_view kZoneShort[] = {u"z", u"Z"};
constexpr std::u16string_view kZoneOffset[] = {u"Z", u"zzzz"};
constexpr std::u16string_view kZoneGmtOffset[] = {u"ZZZZ", u"zzzz"};
// GMT+0100, which ZZZZ reads only in part.
constexpr std::u16string_view kZoneGmtBasicOffset[] = {u"'GMT'Z", u"zzzz"};
constexpr std::u16string_view kZoneLong[] = {u"zzzz"};

// Abbreviations in use for one zone only; the locale's own names (such as
// BST in en_GB) are read by its zone patterns first.
constexpr std::pair<std::u16string_view, std::u16string_view> kZoneAbbreviations[] = {
    {u"CET", u"CET"},
    {u"CEST", u"CET"},
    {u"EET", u"EET"},
    {u"EEST", u"EET"},
    {u"WET", u"WET"},
    {u"WEST", u"WET"},
    {u"JST", u"Asia/Tokyo"},
    {u"KST", u"Asia/Seoul"},
    {u"HKT", u"Asia/Hong_Kong"},
    {u"AEST", u"Australia/Sydney"},
    {u"AEDT", u"Australia/Sydney"},
    {u"NZST", u"Pacific/Auckland"},
    {u"NZDT", u"Pacific/Auckland"},
    {u"UTC", u"UTC"},
    {u"UT", u"UTC"},
};

constexpr std::u16string_view kFixedDateWords[] = {u"am", u"pm",  u"bc",  u"ad", u"bce",
                                                   u"ce", u"gmt", u"utc", u"ut"};

constexpr std::u16string_view kDateWordPatterns[] = {u"MMMM", u"MMM",  u"EEEE", u"EEE",  u"a",
                                                     u"G",    u"GGGG", u"z",    u"zzzz", u"VV"};

// Regions whose short date puts the month before the day.
constexpr std::string_view kMonthFirstRegions[] = {"US", "PH", "AS", "GU", "MH",
                                                   "MP", "PR", "UM", "VI", "FM"};

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool same_ignoring_case(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The region follows the language and the script, if there is one (en_US_POSIX
// is in the US). en alone is en_US to ICU, and the root locale keeps the
// month first too.
bool month_comes_first(const std::string& locale_id) {
  std::string_view id(locale_id);
  id = id.substr(0, id.find('@'));
  size_t language_end = id.find_first_of("_-");
  if (language_end == std::string_view::npos) return id == "en" || id.empty() || id == "root";
  std::string_view rest = id.substr(language_end + 1);
  std::string_view region = rest.substr(0, rest.find_first_of("_-"));
  if (region.size() == 4 && rest.size() > 5) {  // a script, then the region
    rest.remove_prefix(5);
    region = rest.substr(0, rest.find_first_of("_-"));
  }
  return std::find(std::begin(kMonthFirstRegions), std::end(kMonthFirstRegions), region) !=
         std::end(kMonthFirstRegions);
}

const Rows& rows_for(const std::string& locale_id) {
  return month_comes_first(locale_id) ? kRowsMonthFirst : kRowsDayFirst;
}

bool holds(std::u16string_view text, char16_t c) { return text.find(c) != std::u16string_view::npos; }

size_t row_for(std::u16string_view text) {
  bool dash = holds(text, u'-'), slash = holds(text, u'/'), colon = holds(text, u':');
  auto picks = [&](const Row& row) {
    return (!row.dash || dash) && (!row.slash || slash) && (!row.colon || colon);
  };
  return static_cast<size_t>(std::find_if(kRowsMonthFirst.begin(), kRowsMonthFirst.end(), picks) -
                             kRowsMonthFirst.begin());
}

}  // namespace

Patterns candidates_for(std::u16string_view text, const std::string& locale_id) {
  return rows_for(locale_id)[row_for(text)].patterns;
}

std::vector<std::u16string_view> second_stage_for(std::u16string_view text, const std::string& locale_id) {
  std::vector<std::u16string_view> stage;
  size_t picked = row_for(text);
  const Rows& rows = rows_for(locale_id);
  for (size_t row = 0; row < rows.size(); ++row)
    if (row != picked) stage.insert(stage.end(), rows[row].patterns.begin(), rows[row].patterns.end());
  for (Patterns list : {Patterns(kHeaders), Patterns(kIsoAndYearFirst), Patterns(kWeekDates),
                        month_comes_first(locale_id) ? Patterns(kMonthFirst) : Patterns(kDayFirst),
                        Patterns(kDotted), Patterns(kNamesAndRest)})
    stage.insert(stage.end(), list.begin(), list.end());
  return stage;
}

std::u16string_view week_date_part(std::u16string_view layout) {
  for (const auto& parts : kWeekDateParts)
    if (layout.starts_with(parts.first)) return parts.first;
  return {};
}

std::u16string stored_for_week_date(std::u16string_view layout) {
  for (const auto& [week_part, date_part] : kWeekDateParts)
    if (layout.starts_with(week_part))
      return std::u16string(date_part) + std::u16string(layout.substr(week_part.size()));
  return {};
}

Patterns zones_for(size_t length) {
  switch (length) {
    case 2:
      return kZoneGeneric;
    case 3:
      return kZoneShort;
    case 5:
    case 6:
      return kZoneOffset;
    case 8:
      return kZoneGmtBasicOffset;
    case 9:
      return kZoneGmtOffset;
    default:
      return kZoneLong;
  }
}

std::u16string_view zone_of_abbreviation(std::u16string_view word) {
  for (const auto& [abbreviation, zone] : kZoneAbbreviations)
    if (same_ignoring_case(word, abbreviation)) return zone;
  return {};
}

bool is_fixed_date_word(std::u16string_view word) {
  std::u16string bare;
  for (char16_t c : word)
    if (c != u'.') bare += lower(c);
  return std::find(std::begin(kFixedDateWords), std::end(kFixedDateWords), bare) != std::end(kFixedDateWords);
}

Patterns date_word_patterns() { return kDateWordPatterns; }

// Whether the text ends with a numeric offset ("+0100", "-06:00") or the
// name of GMT.
bool ends_with_zone(std::u16string_view text) {
  size_t offset_start = text.find_last_not_of(u"0123456789:");
  if (offset_start != std::u16string_view::npos && text.size() - offset_start > 2 &&
      (text[offset_start] == u'+' || text[offset_start] == u'-'))
    return true;
  size_t word = text.find_last_of(u' ');
  std::u16string_view last = word == std::u16string_view::npos ? text : text.substr(word + 1);
  return same_ignoring_case(last, u"GMT") || same_ignoring_case(last, u"UT") ||
         same_ignoring_case(last, u"UTC") || same_ignoring_case(last, u"Z");
}

// A comment in parentheses after the zone of a mail date ("-0600 (MDT)")
// says again what the zone says, in words the reading would stop at. After
// anything else it may name the zone ("12:30 (CET)"), and stays.
std::u16string_view without_closing_comment(std::u16string_view text) {
  size_t end = text.find_last_not_of(u" \t\r\n");
  if (end == std::u16string_view::npos || text[end] != u')') return text;
  size_t open = text.rfind(u'(', end);
  if (open == std::u16string_view::npos || open == 0 || text[open - 1] != u' ' ||
      text.substr(open, end - open).find(u')') != std::u16string_view::npos)
    return text;
  std::u16string_view before = text.substr(0, open - 1);
  before = before.substr(0, before.find_last_not_of(u" \t\r\n") + 1);
  return ends_with_zone(before) ? before : text;
}

std::u16string normalized(std::u16string_view text) {
  std::u16string out(without_closing_comment(text));
  for (size_t i = 1; i + 1 < out.size(); ++i)
    if (out[i] == u't' && is_digit(out[i - 1]) && is_digit(out[i + 1])) out[i] = u'T';
  for (size_t i = 0; i + 4 <= out.size(); ++i) {
    char16_t half = lower(out[i]);
    if ((half != u'a' && half != u'p') || out[i + 1] != u'.' || lower(out[i + 2]) != u'm' ||
        out[i + 3] != u'.')
      continue;
    if (i > 0 && lower(out[i - 1]) >= u'a' && lower(out[i - 1]) <= u'z') continue;
    out.replace(i, 4, half == u'a' ? u"AM" : u"PM");
  }
  return out;
}

}  // namespace date_module::layouts
