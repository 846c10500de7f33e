// Shared by the shortcuts: texts' shapes and the patterns they decide (see
// text_shape.h).
#include "engine/text_shape.h"

#include <optional>

namespace tivok9::engine {

namespace {

constexpr size_t kSmallDigits = 5;

bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool is_ascii_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The classes decide everything a value decides for these fields: ICU
// refuses an hour above 24, and whether a run of digits is one is told by
// its zeros, its length and these classes. ICU reads any Unicode digit as a
// number too, so only ASCII digits fold.
char16_t digit_class(char16_t c) {
  if (c <= u'2') return c;
  return c <= u'4' ? u'3' : u'5';
}

// The pattern's groups of one letter repeated, each with whether a literal
// or a quote separates it from the group before.
struct LetterGroup {
  char16_t letter;
  size_t width;
  bool abuts_previous;
  size_t begin;  // where it starts in the pattern
};

template <class Visit>
void for_each_group(std::u16string_view pattern, Visit visit) {
  bool quoted = false;
  bool abuts = false;
  for (size_t i = 0; i < pattern.size();) {
    char16_t c = pattern[i];
    if (quoted || c == u'\'' || !is_ascii_letter(c)) {
      quoted ^= c == u'\'';
      abuts = false;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < pattern.size() && pattern[end] == c) ++end;
    visit(LetterGroup{c, end - i, abuts, i});
    abuts = true;
    i = end;
  }
}

// MMM and longer are month names, eee and longer weekday names.
bool is_number(const LetterGroup& group) {
  if (group.letter == u'M') return group.width <= 2;
  if (group.letter == u'e') return group.width <= 2;
  return std::u16string_view(u"yYwdDHhms").find(group.letter) != std::u16string_view::npos;
}

// ICU matches the AM/PM marker, weekday and era names as text only, and
// month names as text or as any number; the numbers it reads for these
// letters (the week fields Y w e and the day of the year D among them) are
// stored as read unless they exceed five digits.
bool group_qualifies(const LetterGroup& group) {
  char16_t c = group.letter;
  return std::u16string_view(u"yYMwdDeHhmsaEG").find(c) != std::u16string_view::npos &&
         group.width <= kSmallDigits && !(c == u'a' && group.width > 3);
}

}  // namespace

bool shape_qualifies(std::u16string_view pattern) {
  bool qualifies = true;
  for_each_group(pattern, [&](const LetterGroup& group) { qualifies = qualifies && group_qualifies(group); });
  return qualifies;
}

size_t shape_qualifying_prefix(std::u16string_view pattern) {
  size_t qualifying_end = 0;
  std::optional<size_t> prefix;
  for_each_group(pattern, [&](const LetterGroup& group) {
    if (prefix) return;
    if (!group_qualifies(group)) {
      prefix = group.abuts_previous ? 0 : qualifying_end;
      return;
    }
    qualifying_end = group.begin + group.width;
  });
  return prefix.value_or(0);
}

bool shape_reads_dates_by_width(std::u16string_view pattern) {
  bool by_width = true;
  bool previous_is_number = false;
  bool date_awaits_neighbour = false;  // the group before is a date field with no number before it
  for_each_group(pattern, [&](const LetterGroup& group) {
    bool number = is_number(group);
    bool in_run = group.abuts_previous && previous_is_number && number;
    if (date_awaits_neighbour && !in_run) by_width = false;
    bool date = number && std::u16string_view(u"yYMwdDe").find(group.letter) != std::u16string_view::npos;
    date_awaits_neighbour = date && !in_run;
    previous_is_number = number;
  });
  return by_width && !date_awaits_neighbour;
}

bool shape_folds_digits(std::u16string_view text) {
  size_t run = 0;
  for (char16_t c : text) {
    run = is_ascii_digit(c) ? run + 1 : 0;
    if (run > kSmallDigits) return false;
  }
  return true;
}

void append_text_shape(std::u16string& key, std::u16string_view text) {
  bool fold = shape_folds_digits(text);
  size_t start = key.size();
  key.resize(start + text.size());
  char16_t* out = key.data() + start;
  for (char16_t c : text) *out++ = fold && is_ascii_digit(c) ? digit_class(c) : c;
}

}  // namespace tivok9::engine
