#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <optional>
#include <vector>

#include "engine/formatters.h"
#include "engine/icu_status.h"
#include "engine/pattern_fields.h"
#include "engine/text_io.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

constexpr std::u16string_view kParse = u"ucal->parse";

struct ParseJob {
  std::u16string_view text;
  std::u16string_view pattern;
  const std::string& locale_id;
  const UCalendar* before;  // the calendar as it was, for the parses of pattern prefixes
  const Formatter& formatter;
  const std::vector<PatternField>& fields;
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

// Where the text of a field starts: the position the pattern before it
// reaches, then ICU's skipped whitespace; nullopt when that cannot be told.
std::optional<size_t> field_start(const ParseJob& job, const PatternField& field) {
  size_t pos = 0;
  if (field.begin > 0) {
    CalendarPtr scratch = clone_calendar(job.before);
    std::shared_ptr<const Formatter> prefix = formatter_for(job.pattern.substr(0, field.begin), job.locale_id);
    int32_t reached = 0;
    UErrorCode status = U_ZERO_ERROR;
    udat_parseCalendar(prefix->format.get(), scratch.get(), job.text.data(), icu_length(job.text), &reached, &status);
    if (U_FAILURE(status)) return std::nullopt;
    pos = static_cast<size_t>(reached);
  }
  return skip(job.text, pos, [](UChar32 c) { return u_isUWhiteSpace(c); });
}

// ICU gives the first field of a short run fewer digits than its pattern asks
// ('2008' read with yyyyMM becomes August 2020); such a text does not match.
bool runs_have_their_digits(const ParseJob& job) {
  for (const NumericRun& run : numeric_runs(job.fields)) {
    std::optional<size_t> start = field_start(job, job.fields[run.first]);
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
    std::optional<size_t> start = field_start(job, job.fields[i]);
    if (!start) continue;
    size_t number = skip(job.text, *start, [](UChar32 c) { return c == u'+' || c == u'-' || c == 0x2212; });
    std::u16string rest = folded(job.text.substr(number));
    for (const auto& symbol : symbols) {
      if (rest.starts_with(symbol)) return true;
    }
  }
  return false;
}

}  // namespace

int32_t parse_into(Calendar& calendar, std::u16string_view text, std::u16string_view pattern,
                   const std::string& locale_id) {
  std::shared_ptr<const Formatter> formatter = formatter_for(pattern, locale_id);
  CalendarPtr work = clone_calendar(calendar.get());
  int32_t reached = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU reports a failure with the position where it broke off, never 0.
  udat_parseCalendar(formatter->format.get(), work.get(), text.data(), icu_length(text), &reached, &status);
  if (status == U_PARSE_ERROR || reached <= 0) return 0;
  check(status, kParse);
  ParseJob job{text, pattern, locale_id, calendar.get(), *formatter, formatter->fields};
  if (!runs_have_their_digits(job)) return 0;
  if (reads_symbol_as_number(job, text.substr(0, static_cast<size_t>(reached)))) return 0;
  calendar.replace(std::move(work));
  return reached;
}

}  // namespace tivok9::engine
