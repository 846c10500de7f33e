// Shortcut: a calendar's time zone as a small handle on one immutable zone
// that each thread shares among its calendars in that zone: copying a calendar
// then copies the handle, not the zone's transition tables and final rules.
#pragma once

#include <unicode/simpletz.h>
#include <unicode/ucal.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/icu_layout.h"

namespace tivok9::engine {

// Forwards every call to the shared zone and carries its ID, so that zone
// names and canonical IDs come out as for the zone itself. It derives from
// one of ICU's concrete zone classes rather than BasicTimeZone alone: ICU's
// calendar (offsets of wall times in a gap or an overlap, the next valid
// wall time) and its generic zone names use a zone's transitions only when
// the zone is one of those classes, and cruder rules otherwise. It is
// SimpleTimeZone because the calendar tells those classes apart, on every
// resolution of its fields, by trying them in turn (its zone data's own
// class, then SimpleTimeZone, ...) and each failed try walks this class's
// bases. None of SimpleTimeZone's own rules are used.
class SharedZone final : public icu::SimpleTimeZone {
 public:
  explicit SharedZone(std::shared_ptr<const icu::BasicTimeZone> zone);
  SharedZone(const SharedZone& other);
  SharedZone& operator=(const SharedZone&) = delete;

  bool operator==(const icu::TimeZone& that) const override;
  SharedZone* clone() const override;
  int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t day_of_week,
                    int32_t millis, UErrorCode& status) const override;
  int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t day_of_week,
                    int32_t millis, int32_t month_length, UErrorCode& status) const override;
  int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t day_of_week,
                    int32_t millis, int32_t month_length, int32_t previous_month_length,
                    UErrorCode& status) const override;
  void getOffset(UDate date, UBool local, int32_t& raw_offset, int32_t& dst_offset,
                 UErrorCode& status) const override;
  void getOffsetFromLocal(UDate date, UTimeZoneLocalOption non_existing_time_option,
                          UTimeZoneLocalOption duplicated_time_option, int32_t& raw_offset,
                          int32_t& dst_offset, UErrorCode& status) const override;
  // Gives this handle a private copy of the zone first: the shared one never changes.
  void setRawOffset(int32_t offset_millis) override;
  int32_t getRawOffset() const override;
  int32_t getDSTSavings() const override;
  UBool useDaylightTime() const override;
  UBool inDaylightTime(UDate date, UErrorCode& status) const override;
  UBool hasSameRules(const icu::TimeZone& other) const override;
  UBool getNextTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override;
  UBool getPreviousTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override;
  UBool hasEquivalentTransitions(const icu::BasicTimeZone& zone, UDate start, UDate end,
                                 UBool ignore_dst_amount, UErrorCode& status) const override;
  int32_t countTransitionRules(UErrorCode& status) const override;
  void getTimeZoneRules(const icu::InitialTimeZoneRule*& initial, const icu::TimeZoneRule* transition_rules[],
                        int32_t& rule_count, UErrorCode& status) const override;
  void getSimpleRulesNear(UDate date, icu::InitialTimeZoneRule*& initial, icu::AnnualTimeZoneRule*& standard,
                          icu::AnnualTimeZoneRule*& daylight, UErrorCode& status) const override;

  static UClassID U_EXPORT2 getStaticClassID();
  UClassID getDynamicClassID() const override;

  // The zone this handle stands for, as the running thread may query it.
  // ICU's zones build their transition rules lazily, so two threads may not
  // query one zone at once: on a thread other than the one whose zone it
  // shares, the handle answers from that thread's own zone of the same ID.
  const icu::BasicTimeZone& shared() const;
  // Whether shared() is a zone the running thread keeps while it runs: all
  // but a handle's own copy, made when a raw offset is set on it.
  bool kept_by_thread() const { return owner_ != kOwnRules; }
  // Whether the running thread is the one that shares zone_ among its calendars.
  bool kept_by_running_thread() const;
  // Whether both handles stand for one zone that one thread keeps.
  bool same_handle(const SharedZone& other) const { return zone_ == other.zone_ && owner_ == other.owner_; }

 private:
  static constexpr uint64_t kOwnRules = 0;  // no thread's: zone_ is this handle's own copy
  std::shared_ptr<const icu::BasicTimeZone> zone_;
  uint64_t owner_;  // the thread that shares zone_ among its calendars
};

// Swaps the calendar's zone for a SharedZone when ICU made it from its zone
// data; a custom offset zone such as GMT-08:00 stays as it is.
void share_zone(UCalendar* calendar);

// Gives the calendar a zone of its own in place of a shared one: ICU writes
// a zone's short ID (pattern letter 'V') for its own zone class alone.
void unshare_zone(UCalendar* calendar);

// Sets the zone of that ID as ucal_setTimeZone would, from this thread's
// shared zones; false, changing nothing, when the thread has none by that ID.
bool set_shared_zone(UCalendar* calendar, std::u16string_view id);

// A handle that stands for the zone, kept apart from any calendar: a copy of
// the zone when it is a handle on a zone a thread keeps, a handle on the
// running thread's zone of its ID when ICU made it from its zone data, and
// null for any other zone (a custom offset, a handle with rules of its own).
std::unique_ptr<const SharedZone> handle_standing_for(const icu::TimeZone& zone);

// Gives the calendar the zone the handle stands for, as the running thread
// shares it: a handle on another thread's zone is replaced by one on this
// thread's zone of the same ID, which has the same rules.
void adopt_shared_zone(UCalendar* calendar, const SharedZone& zone);

}  // namespace tivok9::engine
