// Shared by the shortcuts: a zone's offsets between its transitions, kept per
// thread for its shared zones, so that a shortcut reads the offset at a
// moment without ICU's query (which builds a transition anew each time and,
// past the zone's table, reads the final rule by the date's fields).
#pragma once

#include <unicode/basictz.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace tivok9::engine {

// No zone is this far from GMT.
inline constexpr int32_t kNoOffset = std::numeric_limits<int32_t>::min();

// The two parts of a zone's offset, as ICU's calendar asks them of the zone.
struct ZoneOffsets {
  int32_t raw = 0;
  int32_t dst = 0;
  int32_t total() const { return raw + dst; }
};

// The spans between transitions met so far in one zone, with the offsets
// the zone keeps through each.
class QuietSpans {
 public:
  // The zone's total offset at `moment` when it changes it nowhere within
  // `window` around; kNoOffset when it does there.
  int32_t steady_offset(const icu::BasicTimeZone& zone, double moment, double window);

  // The zone's total offset at `moment` (kNoOffset when ICU fails), from a
  // span met before when one holds it with a day to spare on either side,
  // else asked of the zone. The span of a moment asked soon after one near
  // it is learnt: a script's dates recur and lie near one another, and
  // learning costs more than one question where they do not.
  int32_t offset(const icu::BasicTimeZone& zone, double moment);

  // The zone's offsets at `moment` as offset() finds them, with the span
  // needing no day to spare; nullopt when ICU fails.
  std::optional<ZoneOffsets> offsets(const icu::BasicTimeZone& zone, double moment);

 private:
  // The zone keeps `offsets` from `after` on until `before`, where it may
  // change next.
  struct Quiet {
    double after = 0, before = 0;
    std::optional<ZoneOffsets> offsets;
  };

  std::optional<ZoneOffsets> offsets(const icu::BasicTimeZone& zone, double moment, double margin);
  std::optional<ZoneOffsets> learn(const icu::BasicTimeZone& zone, double moment, double margin);
  const Quiet* covering(double from, double to) const;
  // Whether a transition met before lies from `from` to `to`.
  bool changes_within(double from, double to) const;

  std::array<Quiet, 8> quiet_{};
  size_t next_slot_ = 0;
  double last_uncovered_ = std::numeric_limits<double>::quiet_NaN();
};

// The zone's transitions as ICU's calendar reads them, or null for a zone
// that has none to give.
const icu::BasicTimeZone* basic_zone(const icu::TimeZone& zone);

// The spans of a shared zone, kept for the thread (which keeps its shared
// zones as long as it runs, so the zone's address names it); for any other
// zone, `fresh`, made here and asked anew each time (the spans are too large
// to clear on every call that finds its zone kept).
QuietSpans& spans_of(const icu::BasicTimeZone& zone, std::optional<QuietSpans>& fresh);

}  // namespace tivok9::engine
