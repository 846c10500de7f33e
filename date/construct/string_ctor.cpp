// onCreate(date::string, -format::string, -locale::locale): a date from text,
// read with the caller's pattern or with the first of a few candidate
// layouts chosen by the characters the text holds; and the null creator.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "construct/text_layouts.h"
#include "module/bodies.h"
#include "tivok9/remembered.h"

namespace date_module::body {

namespace {

using layouts::Patterns;

// -> this thread's __date_defhour__ when it is an hour of the day, else void.
Value default_hour(Interp& in) {
  Value hour = thread_variable(in, names.date_defhour, constants.null_);
  bool an_hour = hour.is(Kind::Integer) && hour.as_int() >= 0 && hour.as_int() <= 23;
  return an_hour ? hour : Value();
}

// text, pattern -> characters the engine's parse consumed into the date, 0
// when it failed (the date then unchanged). Three positionals do not fit
// date's own parse, so ucal's takes the call.
int64_t engine_parse(Interp& in, const Value& date, const Value& text, const Value& pattern,
                     const Value& locale) {
  return member(in, date, names.parse, {text, pattern, locale}).as_int();
}

int64_t engine_parse(Interp& in, const Value& date, const Value& text, std::u16string_view pattern,
                     const Value& locale) {
  return engine_parse(in, date, text, str(pattern), locale);
}

int64_t engine_parse(Interp& in, const Value& date, std::u16string_view text, std::u16string_view pattern,
                     const Value& locale) {
  return engine_parse(in, date, str(text), pattern, locale);
}

// Parses tried on a copy of the date, to tell whether the engine reads all
// of a text with a pattern. The copy is made again only after a parse that
// read something: one that reads nothing leaves it as it was.
class TrialCopy {
 public:
  TrialCopy(Interp& in, Frame& f) : in_(in), f_(f) {}

  bool reads_whole(std::u16string_view text, std::u16string_view pattern, const Value& locale) {
    if (copy_.is_void()) copy_ = member(in_, f_.self, names.asCopy);
    int64_t reached = engine_parse(in_, copy_, text, pattern, locale);
    if (reached > 0) copy_ = Value();
    return reached == static_cast<int64_t>(text.size());
  }

 private:
  Interp& in_;
  Frame& f_;
  Value copy_;
};

bool is_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xa0 || c == 0x3000;
}

// The value of a decimal digit of the scripts whose digits ICU reads in
// dates, or nullopt.
std::optional<int> digit_value(char16_t c) {
  if (c < 0x80) return c >= u'0' && c <= u'9' ? std::optional<int>(c - u'0') : std::nullopt;
  constexpr char16_t kZeros[] = {u'0',   0x0660, 0x06f0, 0x07c0, 0x0966, 0x09e6, 0x0a66,
                                 0x0ae6, 0x0b66, 0x0be6, 0x0c66, 0x0ce6, 0x0d66, 0x0e50,
                                 0x0ed0, 0x0f20, 0x1040, 0x17e0, 0x1810, 0xff10};
  for (char16_t zero : kZeros)
    if (c >= zero && c <= zero + 9) return c - zero;
  return std::nullopt;
}

// Most texts are ASCII: their digits are told without the call.
bool is_digit(char16_t c) { return c < 0x80 ? c >= u'0' && c <= u'9' : digit_value(c).has_value(); }

// The text with every digit written as its ASCII digit.
std::u16string with_ascii_digits(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (std::optional<int> value = digit_value(c)) c = static_cast<char16_t>(u'0' + *value);
  return out;
}

// A group of one pattern letter outside quotes, and whether a number field
// abuts it on either side (then it belongs to a run, which the engine reads
// by its widths).
struct LetterGroup {
  char16_t letter;
  size_t begin, width;
  bool in_run;
};

bool is_number_group(char16_t letter, size_t width) {
  switch (letter) {
    case u'y':
    case u'Y':
    case u'u':
    case u'd':
    case u'D':
    case u'w':
    case u'H':
    case u'h':
    case u'm':
    case u's':
    case u'S':
      return true;
    case u'M':
    case u'e':
      return width <= 2;
    default:
      return false;
  }
}

std::vector<LetterGroup> letter_groups(std::u16string_view pattern) {
  std::vector<LetterGroup> groups;
  groups.reserve(pattern.size());  // one allocation: a group per letter at the most
  bool quoted = false, abuts = false;
  for (size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (quoted || c == u'\'' || !is_letter(c)) {
      quoted ^= c == u'\'';
      abuts = false;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < pattern.size() && pattern[end] == c) ++end;
    bool run =
        abuts && is_number_group(c, end - i) && is_number_group(groups.back().letter, groups.back().width);
    if (run) groups.back().in_run = true;
    groups.push_back({c, i, end - i, run});
    abuts = true;
    i = end;
  }
  return groups;
}

bool is_year(char16_t letter) { return letter == u'y' || letter == u'Y' || letter == u'u'; }

// Whether a number of that many digits stands for the field as the layout
// writes it. A four-letter year has four digits or more and a two-letter one
// exactly two, which ICU reads in its window of a hundred years (ICU reads a
// year of any length, so "01.03.2008" would be the year 1 with the rest
// ignored); a day of the year has three; any other field at most its width
// or two ("2008-002" is no month).
bool digits_fit(const LetterGroup& group, size_t digits) {
  if (is_year(group.letter)) return group.width == 2 ? digits == 2 : digits >= 4;
  if (group.letter == u'D') return digits == 3;
  if (group.letter == u'S') return digits >= 1;
  return digits >= 1 && digits <= std::max<size_t>(2, group.width);
}

size_t past_blanks(std::u16string_view text, size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

size_t digits_from(std::u16string_view text, size_t at) {
  size_t digits = 0;
  while (at + digits < text.size() && is_digit(text[at + digits])) ++digits;
  return digits;
}

// A number alone is a year when it has four digits and no sign: a longer
// one may as well count seconds ("1204371045") or be a time ("235959"),
// and "-2008" an offset.
bool is_year_alone(std::u16string_view read) {
  read.remove_prefix(past_blanks(read, 0));
  return read.size() == 4 && std::all_of(read.begin(), read.end(), is_digit);
}

bool reads_a_word(const LetterGroup& g) {
  return g.letter == u'a' || g.letter == u'G' || g.letter == u'E' || (g.letter == u'M' && g.width >= 3);
}

bool is_sign(char16_t c) { return c == u'-' || c == u'+' || c == 0x2212; }

bool is_short_year(const LetterGroup& group) { return is_year(group.letter) && group.width == 2; }

// Whether the year a group reads from `at` on has the digits the group
// writes, and a sign only where it writes one.
bool year_stands_as_written(const LetterGroup& group, std::u16string_view text, size_t at) {
  at = past_blanks(text, at);
  if (at < text.size() && is_sign(text[at])) {
    if (is_short_year(group)) return false;  // it writes no sign, so it does not read one
    ++at;
  }
  return digits_fit(group, digits_from(text, at));
}

// Whether ICU's number reader takes an exponent from the text read: a digit,
// then E (past bidi marks), then a digit or a sign ("08e1" is 80).
bool reads_an_exponent(std::u16string_view read) {
  auto is_bidi_mark = [](char16_t c) { return c == 0x200e || c == 0x200f || c == 0x061c; };
  for (size_t i = 0; i + 1 < read.size(); ++i) {
    if (!is_digit(read[i])) continue;
    size_t at = i + 1;
    while (at < read.size() && is_bidi_mark(read[at])) ++at;
    if (at + 1 >= read.size() || (read[at] != u'e' && read[at] != u'E')) continue;
    if (is_digit(read[at + 1]) || is_sign(read[at + 1])) return true;
  }
  return false;
}

// Whether the fields the layout read stand in the text as it writes them:
// each number with the digits its field takes and no exponent (a run of
// abutting numbers, which the engine reads by its widths, aside), each month or weekday name a
// word, which ICU's lenient parse would take as a number too ("05-09-2008"
// as the 5th of September with "d MMM yyyy"). When every field is a number
// apart from the others (or a marker or era, which hold no digits), the
// numbers are the runs of digits of the text read, in order; else where a field starts is found by parsing
// the pattern before it, which sets fields the candidate set to the same values, and the years and names are
// looked at.
bool fields_stand_as_written(Interp& in, Frame& f, const Value& text_value, size_t read,
                             std::u16string_view pattern, const Value& locale) {
  std::u16string_view text = text_value.as_string();
  std::vector<LetterGroup> groups = letter_groups(pattern);
  if (groups.size() == 1 && is_year(groups.front().letter)) return is_year_alone(text.substr(0, read));
  // ICU's lenient parse lets a marker or an era go missing ('0820301' read
  // by "yyyy G"): a layout with a word reads only a text that has one.
  std::u16string_view read_text = text.substr(0, read);
  if (reads_an_exponent(read_text)) return false;
  auto may_spell_a_word = [](char16_t c) { return is_letter(c) || c >= 0x80; };  // names of any script
  if (std::any_of(groups.begin(), groups.end(), reads_a_word) &&
      std::none_of(read_text.begin(), read_text.end(), may_spell_a_word))
    return false;
  auto reads_no_digits = [](const LetterGroup& g) { return g.letter == u'a' || g.letter == u'G'; };
  bool apart = std::all_of(groups.begin(), groups.end(), [&](const LetterGroup& g) {
    return (is_number_group(g.letter, g.width) && !g.in_run) || reads_no_digits(g);
  });
  if (apart) {
    std::erase_if(groups, reads_no_digits);
    // The runs of digits are matched with the groups as they are found; all
    // must fit, and there must be as many as groups.
    // A sign before a year of two letters may be a separator of the
    // layout's; where it is, the year's place in the text tells.
    size_t runs = 0;
    bool fit = true;
    bool sign_before_short_year = false;
    for (size_t i = 0; i < read;) {
      size_t end = i;
      while (end < read && is_digit(text[end])) ++end;
      if (end > i) {
        fit = fit && runs < groups.size() && digits_fit(groups[runs], end - i);
        sign_before_short_year |=
            runs < groups.size() && is_short_year(groups[runs]) && i > 0 && is_sign(text[i - 1]);
        ++runs;
      }
      i = end > i ? end : i + 1;
    }
    if (runs == groups.size() && (!fit || !sign_before_short_year)) return fit;
  }
  for (const LetterGroup& group : groups) {
    bool name = (group.letter == u'M' && group.width >= 3) || group.letter == u'E';
    if ((!is_year(group.letter) && !name) || group.in_run) continue;
    int64_t pos =
        group.begin == 0 ? 0 : engine_parse(in, f.self, text_value, pattern.substr(0, group.begin), locale);
    if (group.begin > 0 && pos <= 0) return false;
    auto at = static_cast<size_t>(pos);
    if (!name) {
      if (!year_stands_as_written(group, text, at)) return false;
      continue;
    }
    at = past_blanks(text, at);
    // past the separators ICU's lenient parse reads as blanks
    while (at < text.size() && !is_letter(text[at]) && !is_digit(text[at]) && text[at] < 0x80) ++at;
    if (at < text.size() && is_digit(text[at])) return false;
  }
  return true;
}

// Whether the rules above would refuse a layout that starts with a year,
// told before the engine reads the text: where the text starts with a number
// (past blanks and a sign), both of their checks take it for the year, and
// refuse it when its digits do not fit. The engine would refuse some such
// texts first for the values read ('1.3.2008' by "yyyy.MM.dd", day 2008),
// which the text's shape does not decide.
bool leading_year_refused(std::u16string_view pattern, std::u16string_view text) {
  if (pattern.empty() || !is_year(pattern.front())) return false;
  size_t at = past_blanks(text, 0);
  if (at < text.size() && is_sign(text[at])) ++at;
  if (digits_from(text, at) == 0) return false;
  // Where the year fits, as it mostly does, the groups of letters are not built.
  size_t width = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
  LetterGroup year{pattern.front(), 0, width, false};
  if (year_stands_as_written(year, text, 0)) return false;
  std::vector<LetterGroup> groups = letter_groups(pattern);
  return groups.size() > 1 && !groups.front().in_run;
}

// What the rules above let the layout read from a text at the least: each
// numeric field set apart reads a number of its own, ICU reading every digit
// of it (a month or weekday in one or two letters may read a name instead);
// a year four digits, or two in two letters; a field of a run of abutting
// numbers at least a digit; a layout with a word a letter.
tivok9::TextNeeds needs_of(std::u16string_view pattern) {
  tivok9::TextNeeds needs;
  for (const LetterGroup& group : letter_groups(pattern)) {
    needs.word |= reads_a_word(group);
    if (!is_number_group(group.letter, group.width) || group.letter == u'M' || group.letter == u'e') continue;
    needs.digits += group.in_run || !is_year(group.letter) ? 1 : group.width == 2 ? 2 : 4;
    needs.numbers += group.in_run ? 0 : 1;
  }
  return needs;
}

// The mark of a fraction of a second in the text: a "." or "," with a digit
// after it, after the seconds: two digits after a colon, or the end of a
// compact time (six digits after a "T", or fourteen of date and time).
std::optional<char16_t> fraction_mark(std::u16string_view text) {
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if ((text[i] != u'.' && text[i] != u',') || !is_digit(text[i + 1])) continue;
    size_t run = 0;
    while (run < i && is_digit(text[i - 1 - run])) ++run;
    bool after_colon = run == 2 && i >= 3 && text[i - 3] == u':';
    bool compact = (run == 6 && i > 6 && text[i - 7] == u'T') || run == 14;
    if (after_colon || compact) return text[i];
  }
  return std::nullopt;
}

// The candidate as it reads a text with a fraction: the seconds followed by
// the mark and the fraction, which ICU reads to the millisecond whatever its
// length and writes with three digits.
std::u16string with_fraction(std::u16string_view candidate, char16_t mark) {
  std::u16string pattern(candidate);
  for (const LetterGroup& group : letter_groups(candidate))
    if (group.letter == u's') return pattern.insert(group.begin + group.width, std::u16string{mark} + u"SSS");
  return pattern;
}

// Whether the layout writes the day of the date: a layout of the time alone
// writes none, and reads a text as of the day the cleared date starts from.
bool writes_the_day(std::u16string_view pattern) {
  std::vector<LetterGroup> groups = letter_groups(pattern);
  return std::any_of(groups.begin(), groups.end(), [](const LetterGroup& g) {
    return std::u16string_view(u"yYuUrMLdDwWFgEec").find(g.letter) != std::u16string_view::npos;
  });
}

bool reads_time_of_day(std::u16string_view pattern) {
  std::vector<LetterGroup> groups = letter_groups(pattern);
  return std::any_of(groups.begin(), groups.end(),
                     [](const LetterGroup& g) { return g.letter == u'H' || g.letter == u'h'; });
}

bool is_zone_letter(char16_t c) {
  switch (c) {
    case u'z':
    case u'Z':
    case u'O':
    case u'v':
    case u'V':
    case u'X':
    case u'x':
      return true;
    default:
      return false;
  }
}

// Whether the pattern has a zone field; every candidate is asked, so no
// letter groups are built.
bool reads_a_zone(std::u16string_view pattern) {
  bool quoted = false;
  for (char16_t c : pattern) {
    if (c == u'\'')
      quoted = !quoted;
    else if (!quoted && is_zone_letter(c))
      return true;
  }
  return false;
}

struct ZoneReading {
  std::u16string fmt;     // the candidate's pattern with the zone's, if one read the leftover
  std::u16string unread;  // the trimmed leftover no zone read
};

// What a successful candidate left over -> the candidate's pattern extended
// by the zone designator that reads all of it, if one does. Each is tried on
// a copy first, so one that reads only part of the leftover changes nothing.
// After the designators by length come zone IDs (bracketed too, as a zone
// is written after an ISO 8601 date) and the abbreviations of one zone. A
// zone follows a time of day only.
ZoneReading with_zone_suffix(Interp& in, Frame& f, std::u16string fmt, const std::u16string& leftover,
                             bool after_time, const Value& locale) {
  Value rest = str(leftover);
  bool blank_first = member(in, rest, names.isWhiteSpace, {integer(1)}).truthy();
  std::u16string sep = blank_first ? u" " : u"";
  rest = member(in, rest, names.trim);
  const std::u16string& zone_text = rest.as_string();
  if (zone_text.empty() || tivok9::equals(in, rest, str(u"Z"))) return {fmt, u""};
  if (!after_time) return {fmt, zone_text};  // after a date, "-00" is no offset
  TrialCopy trial(in, f);
  auto read_as = [&](std::u16string_view text, std::u16string_view zone, std::u16string_view written) {
    if (!trial.reads_whole(text, zone, locale)) return false;
    engine_parse(in, f.self, text, zone, locale);
    fmt += sep + std::u16string(written);
    return true;
  };
  for (std::u16string_view zone : layouts::zones_for(zone_text.size()))
    if (read_as(zone_text, zone, zone)) return {fmt, u""};
  // Only an ID of a region and a city: ICU also takes the old three-letter
  // IDs, which make "IST" India's and "BST" Bangladesh's.
  std::u16string_view id = zone_text;
  bool bracketed = id.size() > 2 && id.front() == u'[' && id.back() == u']';
  if (bracketed) id = id.substr(1, id.size() - 2);
  if (id.find(u'/') != std::u16string_view::npos && read_as(id, u"VV", bracketed ? u"'['VV']'" : u"VV"))
    return {fmt, u""};
  std::u16string_view named = layouts::zone_of_abbreviation(zone_text);
  if (named.empty()) return {fmt, zone_text};
  inherited(in, f, names.settimezone, {str(std::u16string(named))});
  return {fmt + sep + u"VV", u""};
}

// Whether a word left unread starts with the "Z" of GMT ("Z_abc"): the
// time read would else be taken as local.
bool names_utc(std::u16string_view word) {
  return (word.front() == u'Z' || word.front() == u'z') && (word.size() == 1 || !is_letter(word[1]));
}

// Whether text left unread still holds part of a date: a digit, or a word
// of dates in the locale (a month or weekday name, a marker, an era, a
// zone); then the candidate did not read the text. Other words and
// punctuation are ignored, up to a few dozen words: each costs some parses,
// and a text with more after its date is no date text.
bool holds_date_text(Interp& in, Frame& f, std::u16string_view unread, const Value& locale) {
  constexpr int kMostWords = 64;
  if (std::any_of(unread.begin(), unread.end(), is_digit)) return true;
  int words = 0;
  TrialCopy trial(in, f);
  auto in_word = [](char16_t c) {
    return is_letter(c) || c == u'.' || c == u'/' || c == u'_' || (c >= 0x80 && !is_blank(c));
  };
  for (size_t i = 0; i < unread.size();) {
    if (!in_word(unread[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < unread.size() && in_word(unread[end])) ++end;
    std::u16string_view word = unread.substr(i, end - i);
    i = end;
    while (!word.empty() && word.back() == u'.') word.remove_suffix(1);
    if (word.empty()) continue;
    if (++words > kMostWords) return true;
    if (names_utc(word)) return true;
    if (layouts::is_fixed_date_word(word) || !layouts::zone_of_abbreviation(word).empty()) return true;
    for (std::u16string_view pattern : layouts::date_word_patterns())
      if (trial.reads_whole(word, pattern, locale)) return true;
  }
  return false;
}

// text ends with a "Z", trailing blanks aside -> the time was given in GMT.
// The letter is compared as the leftover "Z" is, ignoring case: a "z" that
// skipped the zone step but left the time local would be hours off. A last
// character of visible ASCII is what trimming keeps last, so only other
// endings ask the host to trim.
bool ends_in_utc_mark(Interp& in, const std::u16string& input) {
  char16_t last = input.back();
  if (last > u' ' && last < 0x7f) return last == u'Z' || last == u'z';
  std::u16string trimmed = member(in, str(input), names.trim).as_string();
  return !trimmed.empty() && tivok9::equals(in, str(trimmed.substr(trimmed.size() - 1)), str(u"Z"));
}

// A text names years after Christ unless it names an era: the era of the
// current moment, which the date's clear keeps, would else be read with
// them (2008 BC from "2008-03-01" when the moment is pinned before Christ).
// Cleared after the year, which keeps the clear within the range.
void forget_era(Interp& in, Frame& f) { inherited(in, f, names.clear, {field_constant(in, names.ucal_era)}); }

// How a candidate fared; the rules of detection are the module's rules.
using Outcome = tivok9::CandidateOutcome;

// One text tried with candidates, each on a freshly cleared date.
class Attempt {
 public:
  Attempt(Interp& in, Frame& f, std::u16string input, const Value& defhour, const Value& locale)
      : in_(in),
        f_(f),
        input_value_(Value::string(std::move(input))),
        input_(input_value_.as_string()),
        fraction_(fraction_mark(input_)),
        defhour_(defhour),
        locale_(locale) {}

  const std::u16string& input() const { return input_; }
  bool has_fraction() const { return fraction_.has_value(); }

  // The date cleared, holding the default hour when there is one.
  void start() {
    member(in_, f_.self, names.clear);
    if (!era_forgotten_) forget_era(in_, f_);
    era_forgotten_ = true;
    if (!defhour_.is_void())
      inherited(in_, f_, names.set, {field_constant(in_, names.ucal_hourofday), defhour_});
  }

  // When the candidate reads the text, it becomes the date's own format,
  // with the zone that followed, and the date holds the moment read. A week
  // date is read with the weeks of ISO 8601, the date's own restored after.
  Outcome read_with(std::u16string_view candidate) {
    std::u16string stored_date = layouts::stored_for_week_date(candidate);
    if (stored_date.empty()) return read_fields(candidate, candidate, u"");
    if (!stored_year_reads_back(stored_date)) return Outcome::kUnreadByRules;
    Value first_day = field_constant(in_, names.ucal_firstDayOfWeek);
    Value minimal_days = integer(kMinimalDaysAttribute);
    Args own_first_day{first_day, inherited(in_, f_, names.getattr, {first_day})};
    Args own_minimal_days{minimal_days, inherited(in_, f_, names.getattr, {minimal_days})};
    inherited(in_, f_, names.setattr, {first_day, integer(kMonday)});
    inherited(in_, f_, names.setattr, {minimal_days, integer(4)});
    Outcome outcome = read_fields(candidate, stored_date, layouts::week_date_part(candidate));
    inherited(in_, f_, names.setattr, own_first_day);
    inherited(in_, f_, names.setattr, own_minimal_days);
    return outcome;
  }

 private:
  static constexpr int64_t kMinimalDaysAttribute = 2;  // the engine numbers its attributes as ICU does
  static constexpr int64_t kMonday = 2;
  // The offsets a zone read sets, which the date's clear leaves alone.
  static constexpr std::array<Tag Names::*, 2> kOffsetsRead{&Names::ucal_zoneOffset, &Names::ucal_dstOffset};

  // Before a step that may switch the date's zone: a zone the text names,
  // or the GMT of a trailing "Z".
  void keep_zone() {
    if (!zone_before_) zone_before_ = inherited(in_, f_, names.timeZone);
  }
  void zone_may_change() {
    keep_zone();
    zone_changed_ = true;
  }

  // A candidate the rules refuse after the engine read the text leaves
  // nothing that the date's clear keeps: an era, offsets or zone read would
  // else be taken by the next candidate's reading, or kept by a date left
  // cleared. ICU sets the offsets only with a zone it reads; a reading that
  // changed the zone is refused for what it read, not for the text's shape,
  // since undoing it leaves the date otherwise than a candidate never tried.
  Outcome refused(Outcome outcome) {
    bool undoes_a_zone = zone_changed_;
    if (undoes_a_zone) inherited(in_, f_, names.settimezone, {*zone_before_});
    zone_changed_ = false;
    era_forgotten_ = false;
    start();
    if (!undoes_a_zone) return outcome;
    for (Tag Names::*field : kOffsetsRead)
      inherited(in_, f_, names.clear, {field_constant(in_, names.*field)});
    return Outcome::kValuesRefused;
  }

  // A basic week date is kept as a basic calendar date, whose year of four
  // digits in a run reads back only without a sign and with four digits
  // ("-0209W511" would be written "-02091216", "12345W511" "123451217").
  bool stored_year_reads_back(std::u16string_view stored_date) const {
    if (!stored_date.starts_with(u"yyyyMMdd")) return true;
    return digits_from(input_, past_blanks(input_, 0)) == 4;
  }

  // Whether the week date read is the one the text names: ICU takes a week
  // 53 in a year of 52 as the first of the next year ("2019-W53-1").
  bool names_its_own_week(std::u16string_view week_part) {
    std::u16string written =
        inherited(in_, f_, names.format, {str(std::u16string(week_part)), locale_}).as_string();
    std::u16string_view text = std::u16string_view(input_).substr(past_blanks(input_, 0));
    return with_ascii_digits(text).starts_with(with_ascii_digits(written));
  }

  // Whether a time read with a zone, by a layout that writes no day, still
  // lies on the day the cleared date starts from: "00:05 PDT" on 1 January
  // is the evening before in the date's own time, and the layout would
  // write that evening's time as the next day's.
  bool keeps_its_day(std::u16string_view layout) {
    if (writes_the_day(layout)) return true;
    Value day = inherited(in_, f_, names.format, {str(u"yyyy-MM-dd"), locale_});
    return tivok9::equals(in_, day, str(u"1970-01-01"));
  }

  // Whether a weekday that starts the text is the date's: ICU reads the day
  // of the month and ignores the weekday ("Friday, March 1, 2008").
  bool names_its_own_weekday(std::u16string_view pattern) {
    if (!pattern.starts_with(u"E")) return true;
    size_t begin = past_blanks(input_, 0);
    size_t end = begin;
    while (end < input_.size() && !is_blank(input_[end]) && input_[end] != u',' && !is_digit(input_[end]))
      ++end;
    Value written = str(input_.substr(begin, end - begin));
    for (std::u16string_view weekday : {u"EEE", u"EEEE", u"EEE."})
      if (tivok9::equals(in_, written,
                         inherited(in_, f_, names.format, {str(std::u16string(weekday)), locale_})))
        return true;
    return false;
  }

  // `stored` is the layout the date keeps when the candidate reads the text;
  // `week_part` the week date the candidate reads, if it reads one.
  Outcome read_fields(std::u16string_view candidate, std::u16string_view stored,
                      std::u16string_view week_part) {
    start();
    std::u16string with_mark;  // the candidate with the text's fraction, where it has one
    if (fraction_) with_mark = with_fraction(candidate, *fraction_);
    std::u16string_view pattern = fraction_ ? std::u16string_view(with_mark) : candidate;
    bool zone_read = reads_a_zone(pattern);
    // Told before the parse only where the refusal after it would undo nothing.
    if (!zone_read && leading_year_refused(pattern, input_)) return Outcome::kUnreadByRules;
    // A parse that fails leaves the date as it was, its zone too.
    if (zone_read) keep_zone();
    Value pattern_value = str(pattern);
    int64_t position = engine_parse(in_, f_.self, input_value_, pattern_value, locale_);
    if (position <= 0) return Outcome::kUnreadByEngine;
    zone_changed_ = zone_read;
    if (!fields_stand_as_written(in_, f_, input_value_, static_cast<size_t>(position), pattern, locale_))
      return refused(Outcome::kUnreadByRules);
    std::u16string fmt = fraction_ ? with_fraction(stored, *fraction_) : std::u16string(stored);
    // The wall clock read is the time in GMT: the engine's own switch, which
    // leaves the fields read to be resolved in the new zone.
    if (ends_in_utc_mark(in_, input_)) {
      zone_may_change();
      inherited(in_, f_, names.settimezone, {str(u"GMT")});
      fmt += u"'Z'";
    }
    ZoneReading zone{std::move(fmt), u""};
    if (position < static_cast<int64_t>(input_.size())) {
      zone_may_change();
      zone = with_zone_suffix(in_, f_, std::move(zone.fmt), input_.substr(static_cast<size_t>(position)),
                              reads_time_of_day(pattern), locale_);
    }
    if (holds_date_text(in_, f_, zone.unread, locale_)) return refused(Outcome::kUnreadByRules);
    inherited(in_, f_, names.time);  // the fields read become the moment, whatever zone comes later
    if (!names_its_own_weekday(pattern)) return refused(Outcome::kValuesRefused);
    if (!week_part.empty() && !names_its_own_week(week_part)) return refused(Outcome::kValuesRefused);
    if (zone_changed_ && !keeps_its_day(zone.fmt)) return refused(Outcome::kValuesRefused);
    // Mostly the date keeps the layout it was read by, whose text is made already.
    member(in_, f_.self, names.format_member_e, {zone.fmt == pattern ? pattern_value : str(zone.fmt)});
    member(in_, f_.self, names.clear_member_e, {constants.false_});
    return Outcome::kRead;
  }

  Interp& in_;
  Frame& f_;
  Value input_value_;            // the text, as each parse takes it
  const std::u16string& input_;  // the same, as the rules look at it
  std::optional<char16_t> fraction_;
  Value defhour_;
  Value locale_;
  std::optional<Value> zone_before_;  // the date's zone before the first step that may switch it
  bool zone_changed_ = false;         // whether a step since then may have
  bool era_forgotten_ = false;        // whether the date holds no era since its last clear
};

// What a reading depends on beside the text, the candidates and the locale:
// the default hour the date starts from.
std::u16string reading_context(const Value& defhour) {
  if (defhour.is_void()) return u"";
  std::string digits = std::to_string(defhour.as_int());
  return {digits.begin(), digits.end()};
}

// Tries each candidate of the list the text's characters pick, then, when
// none read the text, the second stage in order; the one remembered for the
// text's shape first. The first that reads the text wins. When none
// does, the date is left cleared.
Value detect_layout(Interp& in, Frame& f, const Value& text, const Value& locale) {
  Value defhour = default_hour(in);
  Attempt attempt(in, f, layouts::normalized(text.as_string()), defhour, locale);
  // Every layout reads a number, so a text without a digit is none of them.
  if (std::none_of(attempt.input().begin(), attempt.input().end(), is_digit)) {
    attempt.start();
    return f.self;
  }
  const std::string& locale_id = locale.as_locale().id;
  Patterns first_stage = layouts::candidates_for(attempt.input(), locale_id);
  // Both stages in order, built only when the first does not read the text.
  std::vector<std::u16string_view> both_stages;
  auto second_stage_added = [&]() -> const std::vector<std::u16string_view>& {
    if (both_stages.empty()) {
      both_stages.assign(first_stage.begin(), first_stage.end());
      std::vector<std::u16string_view> second = layouts::second_stage_for(attempt.input(), locale_id);
      both_stages.insert(both_stages.end(), second.begin(), second.end());
    }
    return both_stages;
  };
  std::u16string context = reading_context(defhour);
  // The engine remembers the winner of both stages for the text's shape, which
  // does not decide how the candidates extended with a fraction read. The
  // first candidate names the list.
  bool rememberable = !attempt.has_fraction();
  tivok9::CandidateSearch lookup{first_stage, attempt.input(), locale_id, context};
  if (std::optional<size_t> remembered = rememberable ? tivok9::remembered_candidate(lookup) : std::nullopt) {
    bool in_first = *remembered < first_stage.size();
    if (in_first || *remembered < second_stage_added().size()) {
      std::u16string_view winner = in_first ? first_stage[*remembered] : both_stages[*remembered];
      if (attempt.read_with(winner) == Outcome::kRead) return f.self;
    }
  }
  std::vector<Outcome> failures;
  // The second stage holds many layouts that need more than an unusual text
  // has, which the shape of the text decides.
  auto reads = [&](Patterns list, size_t i) {
    bool may_read = i < first_stage.size() || tivok9::may_hold(attempt.input(), needs_of(list[i]));
    Outcome outcome = may_read ? attempt.read_with(list[i]) : Outcome::kLacksWhatItNeeds;
    if (outcome == Outcome::kRead && rememberable)
      tivok9::remember_candidate({list, attempt.input(), locale_id, context}, i, failures);
    failures.push_back(outcome);
    return outcome == Outcome::kRead;
  };
  for (size_t i = 0; i < first_stage.size(); ++i)
    if (reads(first_stage, i)) return f.self;
  Patterns all = second_stage_added();
  for (size_t i = first_stage.size(); i < all.size(); ++i)
    if (reads(all, i)) return f.self;
  attempt.start();
  return f.self;
}

// The caller's pattern alone. The date keeps the caller's string as its
// format; parse leaves it cleared when nothing was read, as a text that
// detection cannot read leaves it.
Value read_with_format(Interp& in, Frame& f, const Value& text, const Value& format, const Value& locale) {
  member(in, f.self, names.clear);
  forget_era(in, f);
  member(in, f.self, names.parse, {text, Arg(names.format, format), Arg(names.locale, locale)});
  inherited(in, f, names.time);  // the fields read become the moment, whatever zone comes later
  member(in, f.self, names.format_member_e, {format});
  return f.self;
}

}  // namespace

// An empty text (or void) gives the current moment, untouched.
Value oncreate_from_text(Interp& in, Frame& f) {
  Value text = f.param(0).is_void() ? str(u"") : f.param(0);
  Value format = f.param(1).is_void() ? str(u"") : f.param(1);
  Value locale = locale_or_default(in, f.param(2));
  inherited(in, f, names.oncreate, {locale});
  if (text.as_string().empty()) return f.self;
  if (!format.as_string().empty()) return read_with_format(in, f, text, format, locale);
  return detect_layout(in, f, text, locale);
}

// date(n::null) -> the date of an early fixed moment, for old scripts.
Value date_null(Interp& in, Frame&) { return free_call(in, names.date, {str(u"01/01/0001 00:00:00")}); }

}  // namespace date_module::body
