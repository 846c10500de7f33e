// Shortcut: the memories of what texts of one shape gave (see
// fast_shape_memory.h), and the choice of asking them or not.
#include "engine/fast_shape_memory.h"

#include <cmath>
#include <unordered_set>

#include "engine/fast_paths.h"
#include "engine/formatters.h"
#include "engine/memo.h"
#include "engine/memory_budget.h"
#include "engine/text_key.h"
#include "engine/text_shape.h"
#include "tivok9/remembered.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

namespace {

constexpr size_t kMostShapeBytes = size_t{1} << 20;
// A kept key costs its UTF-16 text and the set's node.
constexpr size_t kShapeBytes = 64;
// Longer texts are rare in detection and would only fill the memory.
constexpr size_t kLongestText = 64;

// The key is built in this thread's buffer, which a lookup then only reads.
// The buffer is reached once a build: each use of a thread_local of a
// shared library asks for its address again.
const std::u16string& shape_key(std::u16string_view text, std::u16string_view pattern,
                                const std::string& locale_id) {
  thread_local std::u16string buffer;
  std::u16string& key = buffer;
  key.clear();
  append_text_shape(key, text);
  key += u'\x1f';
  key += pattern;
  key += u'\x1f';
  key.append(locale_id.begin(), locale_id.end());
  return key;
}

// Whether the memory may hold the pattern's mismatches with texts of the
// text's shape: those of a pattern that qualifies, and for one that does
// not, those its part that qualifies proved (see remember_mismatch).
bool usable(std::u16string_view text, std::u16string_view pattern) {
  return text.size() <= kLongestText && (shape_qualifies(pattern) || shape_qualifying_prefix(pattern) > 0);
}

// Whether the pattern's part that qualifies decides that the pattern does
// not read the text: ICU gives up on the text within it, or it reads the
// whole text, which leaves the rest of the pattern nothing in any text of
// the shape. Either way what follows reads the same in all of them.
bool qualifying_part_decides(std::u16string_view text, std::u16string_view pattern,
                             const std::string& locale_id) {
  std::u16string_view part = pattern.substr(0, shape_qualifying_prefix(pattern));
  std::shared_ptr<const Formatter> formatter = formatter_for(part, locale_id);
  int32_t reached = 0;
  UErrorCode status = U_ZERO_ERROR;
  udat_parse(formatter->format.get(), text.data(), static_cast<int32_t>(text.size()), &reached, &status);
  return status == U_PARSE_ERROR || reached <= 0 || static_cast<size_t>(reached) >= text.size();
}

using Shapes = std::unordered_set<std::u16string, std::hash<std::u16string>, SameText>;

Shapes& memory() {
  thread_local Shapes shapes;
  return shapes;
}

MemoryBudget& budget() {
  thread_local MemoryBudget bytes(kMostShapeBytes);
  return bytes;
}

// The bytes the key of shape_key would hold (a text's shape is as long as
// the text), known before it is built.
size_t key_bytes(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  return kShapeBytes + 2 * (text.size() + pattern.size() + locale_id.size() + 2);
}

}  // namespace

bool known_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  if (!usable(text, pattern) || !budget().admits(key_bytes(text, pattern, locale_id))) return false;
  return memory().contains(shape_key(text, pattern, locale_id));
}

void remember_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  size_t bytes = key_bytes(text, pattern, locale_id);
  if (!usable(text, pattern) || !budget().admits(bytes)) return;
  auto& shapes = memory();
  const std::u16string& key = shape_key(text, pattern, locale_id);
  if (shapes.contains(key)) return;
  if (!shape_qualifies(pattern) && !qualifying_part_decides(text, pattern, locale_id)) return;
  if (budget().starts_afresh_for(bytes)) shapes.clear();
  shapes.insert(key);
}

namespace {

// Which candidate read a text of the same shape, for the same list, locale
// and context. A winner is kept only when every candidate before it failed
// for what the shape decides: it was not tried for what the text lacks, the
// memory of mismatches holds that it does not read the shape, or it
// qualifies and the module's rules refused what it read, for digits and
// words the shape keeps. A refusal of the values
// read (a minute of 60, the 29th of February) is not decided by the shape,
// and the memory of mismatches does not keep it, so it keeps the winner out.
// Neither is a refusal of the moment reached as beyond the range, which
// depends on the calendar too; here none can be kept by the mismatches
// either: each try starts from a cleared date that holds the module's
// context and what the current moment left in fields no candidate sets; the
// text adds numbers of at most five digits when its digits fold, and
// otherwise (its shape is then the text itself) the candidate must read its
// date numbers by width, and a time of day ICU refuses above 24 hours or
// beyond int32. The moment so stays within some million years of the
// current one, far from the range's ends, and the winner is the one the
// full order would find.
class WinnerMemory {
 public:
  explicit WinnerMemory(const CandidateSearch& search)
      : search_(search),
        usable_(fast_paths_enabled() && search.text.size() <= kLongestText &&
                std::fabs(now_millis()) < kFarFromRangeEnds) {}

  std::optional<size_t> winner() const {
    if (!usable_) return std::nullopt;
    const size_t* found = winners().find(key());
    return found == nullptr ? std::nullopt : std::optional<size_t>(*found);
  }

  void remember(size_t winner, std::span<const CandidateOutcome> failures) const {
    if (!usable_) return;
    for (size_t i = 0; i < winner; ++i)
      if (!failed_by_shape(search_.candidates[i], failures[i])) return;
    const std::u16string& kept = key();
    size_t bytes = kShapeBytes + 2 * kept.size();
    if (winners().admits(bytes)) winners().keep(kept, winner, bytes);
  }

 private:
  static constexpr double kFarFromRangeEnds = 1e15;  // ms from 1970: some 31700 years either way

  // What a text holds to be tried by a candidate (digits, numbers apart, a
  // letter) is the same in every text of its shape, whatever the candidate.
  bool failed_by_shape(std::u16string_view candidate, CandidateOutcome failure) const {
    if (failure == CandidateOutcome::kLacksWhatItNeeds) return true;
    if (!shape_folds_digits(search_.text) && !shape_reads_dates_by_width(candidate)) return false;
    if (shape_qualifies(candidate) && failure == CandidateOutcome::kUnreadByRules) return true;
    return known_mismatch(search_.text, candidate, search_.locale_id);
  }

  // The key is built in this thread's buffer as shape_key's is.
  const std::u16string& key() const {
    thread_local std::u16string buffer;
    std::u16string& key = buffer;
    key.clear();
    key += search_.candidates.front();
    key += u'\x1f';
    key.append(search_.locale_id.begin(), search_.locale_id.end());
    key += u'\x1f';
    key += search_.context;
    key += u'\x1f';
    append_text_shape(key, search_.text);
    return key;
  }

  using Winners = BoundedMemo<std::u16string, size_t, std::hash<std::u16string>, SameText>;
  static Winners& winners() {
    thread_local Winners memory(kMostShapeBytes);
    return memory;
  }

  const CandidateSearch& search_;
  bool usable_;
};

}  // namespace

}  // namespace tivok9::engine

namespace tivok9 {

std::optional<size_t> remembered_candidate(const CandidateSearch& search) {
  return engine::WinnerMemory(search).winner();
}

void remember_candidate(const CandidateSearch& search, size_t winner,
                        std::span<const CandidateOutcome> failures) {
  engine::WinnerMemory(search).remember(winner, failures);
}

}  // namespace tivok9
