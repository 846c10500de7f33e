// Rules: the fields of an LDML pattern (see pattern_fields.h).
#include "engine/pattern_fields.h"

#include <string_view>

namespace tivok9::engine {

namespace {

bool is_pattern_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The LDML fields ICU reads as numbers: some always, the month, weekday and
// quarter letters only in their one- and two-letter forms.
bool is_numeric_field(char16_t letter, int32_t width) {
  constexpr std::u16string_view kAlways = u"yYurdDFgwWhHkKmsSA";
  constexpr std::u16string_view kShortForms = u"MLecQq";
  return kAlways.find(letter) != std::u16string_view::npos ||
         (width < 3 && kShortForms.find(letter) != std::u16string_view::npos);
}

}  // namespace

std::vector<PatternField> pattern_fields(std::u16string_view pattern) {
  std::vector<PatternField> fields;
  bool quoted = false;
  bool literal_since_field = true;
  for (size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (c == u'\'') {  // '' is a quote character; a single quote opens or closes literal text
      bool doubled = i + 1 < pattern.size() && pattern[i + 1] == u'\'';
      if (!doubled) quoted = !quoted;
      i += doubled ? 2 : 1;
      literal_since_field = true;
      continue;
    }
    if (quoted || !is_pattern_letter(c)) {
      ++i;
      literal_since_field = true;
      continue;
    }
    size_t end = i;
    while (end < pattern.size() && pattern[end] == c) ++end;
    int32_t width = static_cast<int32_t>(end - i);
    fields.push_back({i, width, is_numeric_field(c, width), !literal_since_field, c});
    literal_since_field = false;
    i = end;
  }
  return fields;
}

std::vector<NumericRun> numeric_runs(const std::vector<PatternField>& fields) {
  std::vector<NumericRun> runs;
  for (size_t i = 0; i < fields.size();) {
    size_t end = i + 1;
    while (fields[i].numeric && end < fields.size() && fields[end].numeric && fields[end].abuts_previous)
      ++end;
    if (end - i >= 2) {
      NumericRun run{i, end - i, 0};
      for (size_t k = i; k < end; ++k) run.digits += fields[k].width;
      runs.push_back(run);
    }
    i = end;
  }
  return runs;
}

}  // namespace tivok9::engine
