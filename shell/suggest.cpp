#include "suggest.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace shell {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Nobody mistypes a name longer than this; the distance of two names costs
// the product of their lengths, so longer ones get no suggestion.
constexpr size_t kLongestTypo = 64;

// The most edits a suggestion may be away from the name.
constexpr size_t kMostEdits = kLongestTypo / 4;

// Edit distance counting a swap of two neighbouring letters as one edit.
// Only the last three rows of the table are kept, in turn; both names are
// within reach of a name no longer than kLongestTypo.
size_t edit_distance(std::string_view a, std::string_view b) {
  using Row = std::array<uint8_t, kLongestTypo + kMostEdits + 1>;
  std::array<Row, 3> rows;
  for (size_t j = 0; j <= b.size(); ++j) rows[0][j] = static_cast<uint8_t>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    Row& row = rows[i % 3];
    const Row& last = rows[(i - 1) % 3];
    const Row& before_last = rows[(i + 1) % 3];
    row[0] = static_cast<uint8_t>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      int substitution = last[j - 1] + (a[i - 1] != b[j - 1]);
      int best = std::min({last[j] + 1, row[j - 1] + 1, substitution});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        best = std::min(best, before_last[j - 2] + 1);
      row[j] = static_cast<uint8_t>(best);
    }
  }
  return rows[a.size() % 3][b.size()];
}

// One edit in four characters may be wrong, but never the whole name.
size_t edits_allowed(std::string_view name) {
  return std::min(std::max<size_t>(1, name.size() / 4), name.empty() ? 0 : name.size() - 1);
}

}  // namespace

bool within_reach(std::string_view name, std::string_view candidate) {
  size_t limit = edits_allowed(name);
  return name.size() <= kLongestTypo && candidate.size() <= name.size() + limit &&
         candidate.size() + limit >= name.size();
}

std::optional<std::string> nearest_name(std::string_view name, const std::vector<std::string>& candidates) {
  std::string wanted = lower(name);
  std::optional<std::string> best;
  size_t best_distance = edits_allowed(name) + 1;
  for (const std::string& candidate : candidates) {
    if (candidate == name || !within_reach(name, candidate)) continue;
    size_t distance = edit_distance(wanted, lower(candidate));
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace shell
