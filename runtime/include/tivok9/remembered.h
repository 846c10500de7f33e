// What a module works out from texts again and again, remembered by the
// engine for each thread: conversions (fixformat's legacy formats), and
// which of a list of candidate patterns reads a text of a given shape; and
// which candidates cannot read a text, told from what it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tivok9/value.h"

namespace tivok9 {

// A conversion that depends on its text alone.
using TextConversion = std::u16string (*)(const std::u16string& text);

// convert(text) as a string value, from this thread's memory when it holds
// it: strings are immutable, so one converted value serves every caller.
Value remembered_conversion(const Value& text, TextConversion convert);

// How a candidate pattern fared with a text a module reads with the first
// candidate of a list that reads it: it read the text; the engine read none
// of it; the engine read it, and the module's rules refused the reading for
// what the text holds (a field's digits, a date left unread); or for the
// values read (a weekday that is not the date's, a week the year lacks); or
// it was not tried, may_hold telling that the text lacks what it needs.
enum class CandidateOutcome { kRead, kUnreadByEngine, kUnreadByRules, kValuesRefused, kLacksWhatItNeeds };

// A text read with the first of a list of candidate patterns that reads it,
// in a locale and in a context of the module's own (what else, such as a
// default hour, the reading depends on). The first candidate names the list;
// a lookup reads nothing else, so it may give only a first part of it.
struct CandidateSearch {
  std::span<const std::u16string_view> candidates;
  std::u16string_view text;
  const std::string& locale_id;
  std::u16string_view context;
};

// The index of the candidate that read a text of the same shape in the same
// search, when this thread's memory holds one, as the whole list read in
// order would find it. A text with a fraction of a second is read by the
// candidates extended with it, which the shape does not decide: the module
// asks for none.
std::optional<size_t> remembered_candidate(const CandidateSearch& search);

// Remembers that candidates[winner] read the text, when the shape decides
// that every one before it fails; `failures` holds how each of those did.
void remember_candidate(const CandidateSearch& search, size_t winner,
                        std::span<const CandidateOutcome> failures);

// What a reading of a text by a candidate pattern needs the text to hold at
// the least, as a module's rules for the candidate say: decimal digits in
// all, numbers (runs of digits apart from each other), and a letter, for a
// candidate whose reading must spell a word.
struct TextNeeds {
  size_t digits = 0;
  size_t numbers = 0;
  bool word = false;
};

// False when the text surely lacks what the needs ask for, so the candidate
// cannot read it; true otherwise, and whenever the engine's shortcuts are
// off. Digits are those of any script ICU reads as decimal digits; a letter
// is an ASCII letter or any character beyond ASCII.
bool may_hold(std::u16string_view text, const TextNeeds& needs);

}  // namespace tivok9
