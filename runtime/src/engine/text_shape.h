// Shared by the shortcuts: the shape of a text against a date pattern, the
// text with each ASCII digit replaced by its class. For the patterns that
// qualify, a parse by the engine's rules either reads two texts of the same
// shape alike or fails on both for reasons of the text alone; only the range
// check of the moment reached, which depends on the calendar parsed into,
// tells them apart. The engine's memories of failed patterns and of
// detection winners (fast_shape_memory.h) rest on this.
#pragma once

#include <string>
#include <string_view>

namespace tivok9::engine {

// Patterns of the fields y M d D H h m s and the week fields Y w e of at
// most five letters (a month or local weekday as a number or a name), the
// AM/PM marker, weekday and era names (E, G) and literal text. Fractions of
// a second do not qualify: the parse rules count their digits; nor do
// zones, whose offsets ICU reads by their values.
bool shape_qualifies(std::u16string_view pattern);

// For a pattern that does not qualify, the length of its part before the
// first field that does not (with the literal before that field left out),
// when it holds a field and that field does not abut it; 0 otherwise. ICU
// reads a pattern's fields in order and gives up at the first it cannot
// read, so a text this part does not read, the whole does not read either.
size_t shape_qualifying_prefix(std::u16string_view pattern);

// Whether the pattern reads its date numbers (years, months, weeks and
// days) only within runs of abutting numeric fields, which ICU reads at most
// a field's width at a time: then no date number it reads from any text
// exceeds five digits.
bool shape_reads_dates_by_width(std::u16string_view pattern);

// Whether the text's digits fold into classes: each run of digits is at most
// five long, so no number read from it reaches the range checks' sizes.
bool shape_folds_digits(std::u16string_view text);

// Appends the text's shape: when its digits fold, each ASCII digit as its
// class (0 | 1 | 2 | 3-4 | 5-9); otherwise the text as it is.
void append_text_shape(std::u16string& key, std::u16string_view text);

// Whether the engine's memory holds that the pattern does not read texts of
// this one's shape, for reasons of the text alone. The memory forgets, so
// false says nothing.
bool shape_known_unread(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id);

}  // namespace tivok9::engine
