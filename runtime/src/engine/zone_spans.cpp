// Shared by the shortcuts: the spans of a zone's offsets (see zone_spans.h).
#include "engine/zone_spans.h"

#include <unicode/tztrans.h>

#include <cmath>
#include <typeinfo>

#include "engine/memo.h"
#include "engine/shared_zone.h"

namespace tivok9::engine {

namespace {

constexpr double kDay = 86400000.0;
// A moment asked within this of the last one no span held is learnt: a
// script's dates recur and lie near one another (counts from one start, a
// date formatted as it changes by a day).
constexpr double kNearby = 6 * kDay;

std::optional<ZoneOffsets> zone_offsets(const icu::BasicTimeZone& zone, double moment) {
  UErrorCode status = U_ZERO_ERROR;
  ZoneOffsets offsets;
  zone.getOffset(moment, false, offsets.raw, offsets.dst, status);  // as ICU's calendar asks it
  if (U_FAILURE(status)) return std::nullopt;
  return offsets;
}

int32_t total_or_none(const std::optional<ZoneOffsets>& offsets) {
  return offsets ? offsets->total() : kNoOffset;
}

}  // namespace

int32_t QuietSpans::steady_offset(const icu::BasicTimeZone& zone, double moment, double window) {
  if (const Quiet* quiet = covering(moment - window, moment + window)) return quiet->offsets->total();
  if (changes_within(moment - window, moment + window)) return kNoOffset;
  return total_or_none(learn(zone, moment, window));
}

int32_t QuietSpans::offset(const icu::BasicTimeZone& zone, double moment) {
  return total_or_none(offsets(zone, moment, kDay));
}

std::optional<ZoneOffsets> QuietSpans::offsets(const icu::BasicTimeZone& zone, double moment) {
  return offsets(zone, moment, 0);
}

std::optional<ZoneOffsets> QuietSpans::offsets(const icu::BasicTimeZone& zone, double moment, double margin) {
  if (const Quiet* quiet = covering(moment - margin, moment + margin)) return quiet->offsets;
  bool asked_near = std::abs(moment - last_uncovered_) < kNearby;
  last_uncovered_ = moment;
  std::optional<ZoneOffsets> steady = asked_near ? learn(zone, moment, margin) : std::nullopt;
  return steady ? steady : zone_offsets(zone, moment);
}

// Keeps the span from `margin` before `moment` to the zone's next
// transition, and gives its offsets when it reaches `margin` past the
// moment; nullopt otherwise. ICU makes a transition by copying its rules,
// which costs as much as a shortcut's whole work, so the one before is not
// asked for.
std::optional<ZoneOffsets> QuietSpans::learn(const icu::BasicTimeZone& zone, double moment, double margin) {
  double from = moment - margin;
  icu::TimeZoneTransition next;
  bool has_next = zone.getNextTransition(from, true, next);
  Quiet quiet{from, has_next ? next.getTime() : std::numeric_limits<double>::infinity(),
              zone_offsets(zone, from)};
  if (!quiet.offsets) return std::nullopt;
  quiet_[next_slot_++ % quiet_.size()] = quiet;
  return moment + margin < quiet.before ? quiet.offsets : std::nullopt;
}

const QuietSpans::Quiet* QuietSpans::covering(double from, double to) const {
  for (const Quiet& quiet : quiet_)
    if (quiet.offsets && quiet.after <= from && to < quiet.before) return &quiet;
  return nullptr;
}

// A span ends where the zone's next transition lies.
bool QuietSpans::changes_within(double from, double to) const {
  for (const Quiet& quiet : quiet_)
    if (quiet.offsets && quiet.before >= from && quiet.before <= to) return true;
  return false;
}

const icu::BasicTimeZone* basic_zone(const icu::TimeZone& zone) {
  return typeid(zone) == typeid(SharedZone) ? static_cast<const SharedZone*>(&zone)
                                            : dynamic_cast<const icu::BasicTimeZone*>(&zone);
}

QuietSpans& spans_of(const icu::BasicTimeZone& zone, std::optional<QuietSpans>& fresh) {
  constexpr size_t kMostSpanBytes = 64 * sizeof(QuietSpans);
  // A script's dates are mostly in one zone: the last one is compared before any hash.
  thread_local BoundedMemo<const icu::BasicTimeZone*, QuietSpans, std::hash<const icu::BasicTimeZone*>,
                           std::equal_to<>, 1>
      spans(kMostSpanBytes);
  if (typeid(zone) != typeid(SharedZone) || !static_cast<const SharedZone&>(zone).kept_by_thread())
    return fresh.emplace();
  const icu::BasicTimeZone* key = &static_cast<const SharedZone&>(zone).shared();
  if (QuietSpans* found = spans.find(key)) return *found;
  return spans.keep(key, QuietSpans(), sizeof(QuietSpans));
}

}  // namespace tivok9::engine
