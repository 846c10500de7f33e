// Rules for parsing: ICU's lenient parse on a copy, refused where it reads a
// run of numbers short of digits, a symbol as a number, a fraction or a
// field out of range. parse_into chooses between them and the shortcuts: the
// numeric patterns (fast_numeric.h), the memory of mismatches
// (fast_shape_memory.h) and the early refusal of a leading run short of
// digits.
#include <unicode/calendar.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/fast_numeric.h"
#include "engine/fast_paths.h"
#include "engine/fast_shape_memory.h"
#include "engine/formatters.h"
#include "engine/held_state.h"
#include "engine/icu_status.h"
#include "engine/moment_range.h"
#include "engine/pattern_fields.h"
#include "engine/text_io.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

constexpr std::u16string_view kParse = u"ucal->parse";

class FieldStarts;

struct ParseJob {
  std::u16string_view text;
  std::u16string_view pattern;
  const std::string& locale_id;
  const UCalendar* before;  // the calendar as it was, for the parses of pattern prefixes
  const Formatter& formatter;
  const std::vector<PatternField>& fields;
  FieldStarts* starts = nullptr;
  std::vector<size_t> dropped_signs;  // minus signs ICU took for separators, in text order
};

int32_t icu_length(std::u16string_view text) {
  if (text.size() > INT32_MAX) fail(code::kInvalidParameter, u"ucal->parse: the text is too long");
  return static_cast<int32_t>(text.size());
}

// Skips the code points that satisfy the test, from `pos` on.
template <class Test>
size_t skip(std::u16string_view text, size_t pos, Test test) {
  while (pos < text.size()) {
    size_t next = pos;
    UChar32 c;
    U16_NEXT(text.data(), next, text.size(), c);
    if (!test(c)) break;
    pos = next;
  }
  return pos;
}

size_t count_digits(std::u16string_view text, size_t pos) {
  size_t end = skip(text, pos, [](UChar32 c) { return u_isdigit(c); });
  return static_cast<size_t>(u_countChar32(text.data() + pos, static_cast<int32_t>(end - pos)));
}

// Where the text of a field that starts a stretch starts: the position the
// pattern before it reaches, then ICU's skipped whitespace; nullopt when that
// cannot be told, or for a field inside a run of abutting numbers, which ICU
// reads as one. The positions are found in one pass, the pattern between two
// such fields parsed on from where the one before stopped, so a pattern of
// many fields costs one parse of each piece rather than one of every prefix.
class FieldStarts {
 public:
  explicit FieldStarts(const ParseJob& job) : job_(job) {}

  std::optional<size_t> of(size_t index) {
    while (known_.size() <= index) known_.push_back(next_start());
    return known_[index];
  }

 private:
  std::optional<size_t> next_start() {
    size_t i = known_.size();
    const std::vector<PatternField>& fields = job_.fields;
    if (i > 0 && fields[i].abuts_previous && fields[i - 1].numeric && fields[i].numeric) return std::nullopt;
    if (!reached_) return std::nullopt;
    std::u16string_view piece = job_.pattern.substr(parsed_to_, fields[i].begin - parsed_to_);
    if (!piece.empty()) {
      if (!scratch_) scratch_ = clone_calendar(job_.before);
      std::shared_ptr<const Formatter> formatter = formatter_for(piece, job_.locale_id);
      auto reached = static_cast<int32_t>(*reached_);
      UErrorCode status = U_ZERO_ERROR;
      udat_parseCalendar(formatter->format.get(), scratch_.get(), job_.text.data(), icu_length(job_.text),
                         &reached, &status);
      if (U_FAILURE(status)) {
        reached_.reset();
        return std::nullopt;
      }
      reached_ = static_cast<size_t>(reached);
      parsed_to_ = fields[i].begin;
    }
    return skip(job_.text, *reached_, [](UChar32 c) { return u_isUWhiteSpace(c); });
  }

  const ParseJob& job_;
  std::vector<std::optional<size_t>> known_;
  size_t parsed_to_ = 0;               // the pattern parsed so far
  std::optional<size_t> reached_ = 0;  // where its text ends
  CalendarPtr scratch_;
};

std::optional<size_t> field_start(const ParseJob& job, size_t index) { return job.starts->of(index); }

// ICU gives the first field of a short run fewer digits than its pattern asks
// ('2008' read with yyyyMM becomes August 2020); such a text does not match.
bool runs_have_their_digits(const ParseJob& job) {
  for (const NumericRun& run : numeric_runs(job.fields)) {
    std::optional<size_t> start = field_start(job, run.first);
    if (start && count_digits(job.text, *start) < static_cast<size_t>(run.digits)) return false;
  }
  return true;
}

bool starts_numeric_stretch(const std::vector<PatternField>& fields, size_t i) {
  return fields[i].numeric && !(i > 0 && fields[i].abuts_previous && fields[i - 1].numeric);
}

// ICU's number parser also reads its NaN and infinity symbols, so 'NaN' would
// become a year. Only a text that contains one is looked at field by field.
bool reads_symbol_as_number(const ParseJob& job, std::u16string_view consumed) {
  const std::vector<std::u16string>& symbols = job.formatter.folded_number_symbols;
  std::u16string consumed_folded = folded(consumed);
  bool contains_symbol = false;
  for (const auto& symbol : symbols) contains_symbol |= consumed_folded.find(symbol) != std::u16string::npos;
  if (!contains_symbol) return false;
  for (size_t i = 0; i < job.fields.size(); ++i) {
    if (!starts_numeric_stretch(job.fields, i)) continue;
    std::optional<size_t> start = field_start(job, i);
    if (!start) continue;
    size_t number = skip(job.text, *start, [](UChar32 c) { return c == u'+' || c == u'-' || c == 0x2212; });
    std::u16string rest = folded(job.text.substr(number));
    for (const auto& symbol : symbols) {
      if (rest.starts_with(symbol)) return true;
    }
  }
  return false;
}

// Numbers ICU cannot hold. It keeps each field in an int32 and truncates a
// larger reading; it counts days in an int32 julian day, which wraps a date
// far enough beyond its range to another one; it leaves a moment just beyond
// the range as it is, unusable. Each makes up a date, so such a text does
// not match.

constexpr size_t kSmallDigits = 5;
constexpr double kSmallNumber = 100000;     // no date field below it takes a moment in range to a wrap
constexpr size_t kMostFractionDigits = 12;  // ICU scales a fraction by 10^(digits-3) in an int32
constexpr double kJulianDayWrap = 4294967296.0 * 86400000.0;  // 2^32 days

bool is_int32(double v) { return v >= INT32_MIN && v <= INT32_MAX; }

bool is_time_of_day(char16_t letter) {
  return std::u16string_view(u"hHkKmsSA").find(letter) != std::u16string_view::npos;
}

struct DigitScan {
  size_t longest = 0;      // digits in a row
  size_t significant = 0;  // the same without leading zeros
  bool exponent = false;   // a digit followed by the exponent symbol
};

// ICU's number parser reads 1E9 as a billion, past bidi marks around the E.
DigitScan scan_digits(std::u16string_view text, const std::u16string& exponent) {
  UChar32 exponent_start = u'e';
  if (!exponent.empty()) U16_GET(exponent.data(), 0, 0, exponent.size(), exponent_start);
  DigitScan scan;
  size_t run = 0;
  size_t significant = 0;
  bool after_digit = false;
  for (size_t i = 0; i < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    if (u_isdigit(c)) {
      ++run;
      if (significant > 0 || u_charDigitValue(c) != 0) ++significant;
      scan.longest = std::max(scan.longest, run);
      scan.significant = std::max(scan.significant, significant);
      after_digit = true;
      continue;
    }
    run = significant = 0;
    if (!after_digit || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) continue;
    UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    scan.exponent |= f == u'e' || f == exponent_start;
    after_digit = false;
  }
  return scan;
}

struct FieldNumber {
  size_t field = 0;  // index in the pattern's fields
  size_t begin = 0;  // its text
  size_t end = 0;
  bool in_run = false;
  double value = 0;  // as ICU's number parser reads it
};

// The number ICU reads for the field from `start`, up to `limit`.
std::optional<FieldNumber> read_number(const ParseJob& job, size_t index, size_t start, size_t limit,
                                       bool in_run) {
  const UNumberFormat* number =
      udat_getNumberFormatForField(job.formatter.format.get(), job.fields[index].letter);
  if (number == nullptr) return std::nullopt;
  if (std::binary_search(job.dropped_signs.begin(), job.dropped_signs.end(), start)) ++start;
  int32_t pos = static_cast<int32_t>(start);
  UErrorCode status = U_ZERO_ERROR;
  double value = unum_parseDouble(number, job.text.data(), static_cast<int32_t>(limit), &pos, &status);
  if (U_FAILURE(status) || static_cast<size_t>(pos) <= start) return std::nullopt;
  return FieldNumber{index, start, static_cast<size_t>(pos), in_run, value};
}

// The numbers of the numeric fields `wanted(field, in_run)` picks, in the
// pattern's order. A field of a run reads exactly its width, from the run's
// start and the widths before it. nullopt when a field's text cannot be
// found, or at the first number `keep` refuses: where a later field starts
// is found by parsing the pattern before it, which must not meet that number.
template <class Wanted, class Keep>
std::optional<std::vector<FieldNumber>> read_numbers(const ParseJob& job, Wanted wanted, Keep keep) {
  std::vector<FieldNumber> numbers;
  std::vector<NumericRun> runs = numeric_runs(job.fields);
  std::vector<int64_t> widths_before(job.fields.size() + 1, 0);  // the widths of the fields before each
  for (size_t i = 0; i < job.fields.size(); ++i)
    widths_before[i + 1] = widths_before[i] + job.fields[i].width;
  size_t run = 0;
  for (size_t i = 0; i < job.fields.size(); ++i) {
    while (run < runs.size() && runs[run].first + runs[run].count <= i) ++run;
    bool in_run = run < runs.size() && runs[run].first <= i;
    const PatternField& field = job.fields[i];
    if (!field.numeric || !wanted(field, in_run)) continue;
    size_t first = in_run ? runs[run].first : i;
    std::optional<size_t> start = field_start(job, first);
    if (!start) return std::nullopt;
    size_t limit = job.text.size();
    if (in_run) {
      *start += static_cast<size_t>(widths_before[i] - widths_before[first]);
      if (*start >= limit) return std::nullopt;
      limit = std::min(limit, *start + static_cast<size_t>(field.width));
    }
    if (auto number = read_number(job, i, *start, limit, in_run)) {
      if (!keep(*number)) return std::nullopt;
      numbers.push_back(*number);
    }
  }
  return numbers;
}

// Whether ICU stores the number as it reads: not a fraction (1E-3), within
// int32, and for a fraction of a second, of at most twelve digits (ICU's
// power of ten wraps beyond, to zero from 35 digits on, and it divides by it).
bool stored_exactly(const ParseJob& job, const FieldNumber& n) {
  double v = n.value;
  if (v != std::trunc(v) || !is_int32(v)) return false;
  switch (job.fields[n.field].letter) {
    case u'S': {
      // ICU counts every digit of the reading, those of an exponent too.
      std::u16string_view reading = job.text.substr(n.begin, n.end - n.begin);
      size_t digits = static_cast<size_t>(
          std::count_if(reading.begin(), reading.end(), [](char16_t c) { return u_isdigit(c); }));
      if (digits > kMostFractionDigits) return false;
      return digits >= 3 || is_int32(v * std::pow(10.0, static_cast<double>(3 - digits)));
    }
    case u'M':
    case u'L':
      return is_int32(v - 1);
    case u'Q':
    case u'q':
      return is_int32((v - 1) * 3);
    default:
      return true;
  }
}

// Checked before ICU parses, which would divide by zero.
bool fractions_fit(const ParseJob& job) {
  bool has_fraction = std::any_of(job.fields.begin(), job.fields.end(),
                                  [](const PatternField& f) { return f.letter == u'S'; });
  if (!has_fraction) return true;
  DigitScan scan = scan_digits(job.text, job.formatter.folded_exponent_symbol);
  if (scan.longest < 10 && !scan.exponent) return true;
  auto is_fraction = [](const PatternField& f, bool) { return f.letter == u'S'; };
  return read_numbers(job, is_fraction, [&](const FieldNumber& n) { return stored_exactly(job, n); })
      .has_value();
}

std::optional<double> resolved_moment(const UCalendar* calendar) {
  CalendarPtr copy = clone_calendar(calendar);
  UErrorCode status = U_ZERO_ERROR;
  double millis = ucal_getMillis(copy.get(), &status);
  if (U_FAILURE(status) || !std::isfinite(millis)) return std::nullopt;
  return millis;
}

// The moment of the text with each large number written as 1, the one at
// `raised` as 10001, parsed into the calendar as it was before.
std::optional<double> moment_with_small_numbers(const ParseJob& job, const std::vector<FieldNumber>& large,
                                                size_t raised) {
  std::u16string text(job.text);
  for (size_t k = large.size(); k-- > 0;) {
    const FieldNumber& n = large[k];
    std::u16string digits = k == raised ? u"10001" : u"1";
    if (n.in_run) digits.insert(0, n.end - n.begin - std::min(digits.size(), n.end - n.begin), u'0');
    text.replace(n.begin, n.end - n.begin, digits);
  }
  CalendarPtr scratch = clone_calendar(job.before);
  int32_t reached = 0;
  UErrorCode status = U_ZERO_ERROR;
  udat_parseCalendar(job.formatter.format.get(), scratch.get(), text.data(), icu_length(text), &reached,
                     &status);
  if (U_FAILURE(status) || reached <= 0) return std::nullopt;
  return resolved_moment(scratch.get());
}

// Whether ICU's julian day wrapped. The moment the large date numbers mean
// is measured per unit on the same text with small ones, so ICU's own rules
// (era, month lengths, which field wins) decide it; a span of 10000 units
// makes ICU's quirks at the ends of a year of weeks negligible. A wrap puts
// ICU's reading a whole 2^32 days away from it. A number that a later one of
// the same letter overwrites adds nothing, so a pattern of many fields costs
// a parse for each letter rather than for each field.
bool wrapped(const ParseJob& job, const std::vector<FieldNumber>& large, double moment) {
  std::optional<double> base = moment_with_small_numbers(job, large, large.size());
  if (!base) return true;
  double meant = *base;
  std::u16string later_letters;
  for (size_t k = large.size(); k-- > 0;) {
    char16_t letter = job.fields[large[k].field].letter;
    if (later_letters.find(letter) != std::u16string::npos) continue;
    later_letters += letter;
    std::optional<double> raised = moment_with_small_numbers(job, large, k);
    if (!raised) return true;
    meant += (large[k].value - 1) * (*raised - *base) / 10000;
  }
  return std::nearbyint((meant - moment) / kJulianDayWrap) != 0;
}

// ICU's number reader takes these for a minus sign.
bool is_minus(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_DASH) || c == 0x2796; }

// Whether a numeric field follows a literal of whitespace alone, quoted or
// not, where ICU may take a minus sign for that whitespace.
bool has_number_after_whitespace(const ParseJob& job) {
  auto blank = [](char16_t c) { return c == u'\'' || u_isUWhiteSpace(c); };
  size_t literal_start = 0;
  for (const PatternField& field : job.fields) {
    std::u16string_view literal = job.pattern.substr(literal_start, field.begin - literal_start);
    literal_start = field.begin + static_cast<size_t>(field.width);
    if (!field.numeric || literal.empty()) continue;
    if (std::all_of(literal.begin(), literal.end(), blank)) return true;
  }
  return false;
}

// ICU's lenient parse matches a minus sign before a number with the
// whitespace of the pattern before its field ('01-Mar-2008' reads with
// 'd MMM yyyy') and reads the number unsigned. Such a sign is told by ICU
// itself: the text with a space in its place reads as the same moment.
std::vector<size_t> signs_read_as_separators(const ParseJob& job, double moment, size_t reached) {
  std::vector<size_t> dropped;
  if (!has_number_after_whitespace(job)) return dropped;
  for (size_t i = 0; i < reached;) {
    size_t sign = i;
    UChar32 c;
    U16_NEXT(job.text.data(), i, reached, c);
    if (!is_minus(c) || i >= reached || !u_isdigit(job.text[i]) || i - sign != 1) continue;
    std::u16string spaced(job.text);
    spaced[sign] = u' ';
    CalendarPtr scratch = clone_calendar(job.before);
    int32_t spaced_reached = 0;
    UErrorCode status = U_ZERO_ERROR;
    udat_parseCalendar(job.formatter.format.get(), scratch.get(), spaced.data(), icu_length(spaced),
                       &spaced_reached, &status);
    if (U_SUCCESS(status) && spaced_reached > 0 && resolved_moment(scratch.get()) == moment)
      dropped.push_back(sign);
  }
  return dropped;
}

// A dropped sign that stands before its number alone ('31 March -2008', not
// 'Mar-2008') writes a negative number, which ICU reads as a positive one.
bool drops_a_standing_sign(const ParseJob& job) {
  return std::any_of(job.dropped_signs.begin(), job.dropped_signs.end(), [&](size_t sign) {
    if (sign == 0) return true;
    UChar32 before;
    U16_GET(job.text.data(), 0, sign - 1, job.text.size(), before);
    return static_cast<bool>(u_isUWhiteSpace(before));
  });
}

// ICU's zone of the ID "GMT", made once, where ucal_setTimeZone would look
// the ID up and build the zone anew on every parse.
const icu::TimeZone& gmt() {
  static const icu::TimeZone* const zone = icu::TimeZone::createTimeZone(u"GMT");
  return *zone;
}

// Beyond 2^53 ms from 1970 a double holds only some of the milliseconds, and
// ICU's sum of the fields read is the nearest moment it holds. Where that
// moved a field the parse wrote ("14:05:09" at the year 3132008 became
// 14:05:08.992), the moment is not the one the text names.
bool holds_the_fields_written(const UCalendar* parsed, const UCalendar* resolved, double moment) {
  constexpr double kExactMillis = 9007199254740992.0;  // 2^53
  if (std::fabs(moment) < kExactMillis) return true;
  UErrorCode status = U_ZERO_ERROR;
  for (int i = 0; i < UCAL_FIELD_COUNT; ++i) {
    auto field = static_cast<UCalendarDateFields>(i);
    if (HeldState::is_written(parsed, field) &&
        ucal_get(resolved, field, &status) != HeldState::field(parsed, field))
      return false;
  }
  return U_SUCCESS(status);
}

// Whether the text named the fields it set within their ranges. ICU's
// lenient parse carries a value beyond one into the next field (February 30
// becomes March 1, minute 60 the next hour), which makes up a date the text
// does not name. Its strict calendar checks every field set, in GMT, where
// no wall time is skipped. It refuses years beyond 144683 and before 1, so
// for those it is given a year of the same kind instead: the year of the
// lenient reading (a carry it made fails on a field whatever the year),
// moved by whole cycles of leap years, of 400 years for the Gregorian calendar and of
// 4 for the Julian one before it. A zone read from the text (ICU gives an
// offset its own zone) lies within 18 hours. Gives the moment the fields
// resolve to in the lenient calendar, as the checks after need it.
std::optional<double> moment_of_fields_in_range(const UCalendar* parsed) {
  constexpr int32_t kLatestStrictYear = 144683;
  constexpr int32_t kMostOffset = 18 * 3600000;
  CalendarPtr lenient = clone_calendar(parsed);
  UErrorCode status = U_ZERO_ERROR;
  int32_t year = ucal_get(lenient.get(), UCAL_EXTENDED_YEAR, &status);
  int32_t offset =
      ucal_get(lenient.get(), UCAL_ZONE_OFFSET, &status) + ucal_get(lenient.get(), UCAL_DST_OFFSET, &status);
  if (U_FAILURE(status) || std::abs(offset) > kMostOffset) return std::nullopt;
  double moment = ucal_getMillis(lenient.get(), &status);
  if (U_FAILURE(status) || !std::isfinite(moment)) return std::nullopt;
  if (!holds_the_fields_written(parsed, lenient.get(), moment)) return std::nullopt;
  CalendarPtr strict = clone_calendar(parsed);
  ucal_clearField(strict.get(), UCAL_ZONE_OFFSET);
  ucal_clearField(strict.get(), UCAL_DST_OFFSET);
  reinterpret_cast<icu::Calendar*>(strict.get())->adoptTimeZone(gmt().clone());
  if (year < 1 || year > kLatestStrictYear) {
    int32_t era = year >= 1 ? 1 : 0;
    int32_t year_of_era = year >= 1 ? year : 1 - year;
    if (year_of_era > kLatestStrictYear)
      year_of_era = era == 1 ? 2000 + year_of_era % 400 : 4 + year_of_era % 4;
    ucal_set(strict.get(), UCAL_ERA, era);
    ucal_set(strict.get(), UCAL_YEAR, year_of_era);
  }
  ucal_setAttribute(strict.get(), UCAL_LENIENT, 0);
  ucal_getMillis(strict.get(), &status);
  return U_SUCCESS(status) ? std::optional(moment) : std::nullopt;
}

enum class Reach { kFits, kTextRefused, kBeyondRange };

// A refusal of the text's numbers depends on the text alone; one of the
// moment reached depends on the calendar parsed into as well.
Reach within_reach(const ParseJob& job, double moment, std::u16string_view consumed) {
  DigitScan scan = scan_digits(consumed, job.formatter.folded_exponent_symbol);
  std::vector<FieldNumber> large_dates;
  if (scan.significant > kSmallDigits || scan.exponent) {
    // Narrow fields of a run read their width, too few digits to be large.
    auto numbers = read_numbers(
        job,
        [](const PatternField& f, bool in_run) {
          return !in_run || f.width > static_cast<int32_t>(kSmallDigits);
        },
        [&](const FieldNumber& n) { return stored_exactly(job, n); });
    if (!numbers) return Reach::kTextRefused;
    for (const FieldNumber& n : *numbers) {
      if (std::fabs(n.value) >= kSmallNumber && !is_time_of_day(job.fields[n.field].letter))
        large_dates.push_back(n);
    }
  }
  // The moment counts the fields the calendar held before the parse too, so
  // it is checked even when every number is small. Time-of-day fields add up
  // in a double in ICU and never wrap.
  if (!large_dates.empty() && wrapped(job, large_dates, moment)) return Reach::kBeyondRange;
  return within_range(moment) ? Reach::kFits : Reach::kBeyondRange;
}

struct ParseOutcome {
  int32_t reached = 0;
  bool text_refused = false;  // a failure the text alone decides, whatever the calendar held
};

ParseOutcome refused_text() { return {0, true}; }

ParseOutcome parse_with_icu(Calendar& calendar, std::u16string_view text, std::u16string_view pattern,
                            const std::string& locale_id) {
  std::shared_ptr<const Formatter> formatter = formatter_for(pattern, locale_id);
  ParseJob job{text, pattern, locale_id, calendar.get(), *formatter, formatter->fields, nullptr, {}};
  FieldStarts starts(job);
  job.starts = &starts;
  if (!fractions_fit(job)) return refused_text();
  CalendarPtr work = clone_calendar(calendar.get());
  int32_t reached = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU reports a failure with the position where it broke off, never 0.
  udat_parseCalendar(formatter->format.get(), work.get(), text.data(), icu_length(text), &reached, &status);
  if (status == U_PARSE_ERROR || reached <= 0) return refused_text();
  check(status, kParse);
  std::u16string_view consumed = text.substr(0, static_cast<size_t>(reached));
  if (!runs_have_their_digits(job)) return refused_text();
  if (reads_symbol_as_number(job, consumed)) return refused_text();
  // Not kept for the shape: the digits that fold together (50 and 60, the
  // years 2016 and 2017) decide it.
  std::optional<double> moment = moment_of_fields_in_range(work.get());
  if (!moment) return {};
  job.dropped_signs = signs_read_as_separators(job, *moment, static_cast<size_t>(reached));
  if (drops_a_standing_sign(job)) return {};
  switch (within_reach(job, *moment, consumed)) {
    case Reach::kTextRefused:
      return refused_text();
    case Reach::kBeyondRange:
      return {};
    case Reach::kFits:
      break;
  }
  calendar.replace(std::move(work));
  return {reached, false};
}

// ICU gives up on a run of abutting numbers only after it shortened the
// first field digit by digit, copying its number format on each try; a run
// at the pattern's start that lacks digits fails the check after the parse
// anyway, so it is told before.
bool leading_run_short_of_digits(std::u16string_view text, std::u16string_view pattern,
                                 const std::string& locale_id) {
  std::shared_ptr<const Formatter> formatter = formatter_for(pattern, locale_id);
  const std::vector<PatternField>& fields = formatter->fields;
  std::vector<NumericRun> runs = numeric_runs(fields);
  if (runs.empty() || fields[runs.front().first].begin != 0) return false;
  size_t start = skip(text, 0, [](UChar32 c) { return u_isUWhiteSpace(c); });
  return count_digits(text, start) < static_cast<size_t>(runs.front().digits);
}

}  // namespace

int32_t parse_into(Calendar& calendar, std::u16string_view text, std::u16string_view pattern,
                   const std::string& locale_id) {
  if (!fast_paths_enabled()) return parse_with_icu(calendar, text, pattern, locale_id).reached;
  // The numeric path reads only texts that parse, and costs less than the
  // memory of mismatches, which spares ICU's parses that fail.
  if (const NumericPattern* numeric = numeric_pattern_for(pattern, locale_id))
    if (std::optional<int32_t> reached = parse_numeric(*numeric, calendar, text)) return *reached;
  if (known_mismatch(text, pattern, locale_id)) return 0;
  ParseOutcome outcome = leading_run_short_of_digits(text, pattern, locale_id)
                             ? refused_text()
                             : parse_with_icu(calendar, text, pattern, locale_id);
  if (outcome.text_refused) remember_mismatch(text, pattern, locale_id);
  return outcome.reached;
}

}  // namespace tivok9::engine
