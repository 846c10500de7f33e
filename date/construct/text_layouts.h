// The layouts automatic detection tries on a text, in order: the candidate
// list its characters pick, then, for a text that list leaves unread, a
// second stage of the other lists and further common layouts; and what a
// date text may hold after its date: zones, and the words of dates.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace date_module::layouts {

using Patterns = std::span<const std::u16string_view>;

// text, locale id -> the candidate list for the characters the text holds,
// slashed dates in the locale's order of month and day.
Patterns candidates_for(std::u16string_view text, const std::string& locale_id);

// text, locale id -> the second stage: the lists the character test did not
// pick, then the further layouts, numeric dates whose year comes last in the
// locale's order of day and month.
std::vector<std::u16string_view> second_stage_for(std::u16string_view text, const std::string& locale_id);

// A layout of ISO 8601 week dates, read with the weeks of ISO 8601 (they
// start on Monday, and the first has four days of the year) -> the layout of
// the same date and time in months and days, which the date stores, as its
// own weeks may be counted otherwise. Empty for any other layout.
std::u16string stored_for_week_date(std::u16string_view layout);

// A layout of ISO 8601 week dates -> its week date part ("YYYY-'W'ww-e"),
// empty for any other layout.
std::u16string_view week_date_part(std::u16string_view layout);

// length of a trimmed remainder -> the zone patterns to try on it.
Patterns zones_for(size_t length);

// An abbreviation that names one zone without doubt -> that zone's ID, or
// empty. Case is ignored.
std::u16string_view zone_of_abbreviation(std::u16string_view word);

// Words that are a date's whatever the locale (markers, eras, the GMT names),
// compared ignoring case and dots.
bool is_fixed_date_word(std::u16string_view word);

// The patterns whose whole reading of a word makes it one of the locale's
// date words: month and weekday names, markers, eras, zones.
Patterns date_word_patterns();

// The text as detection reads it: a comment in parentheses at its end is
// dropped, a lower-case "t" between digits is the "T" of ISO 8601, and the
// markers "a.m." and "p.m." (any case) are AM and PM.
std::u16string normalized(std::u16string_view text);

}  // namespace date_module::layouts
