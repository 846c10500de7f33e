// Shortcut: zones shared among a thread's calendars (see shared_zone.h).
#include "engine/shared_zone.h"

#include <unicode/calendar.h>
#include <unicode/rbtz.h>
#include <unicode/simpletz.h>
#include <unicode/vtzone.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/memo.h"

namespace tivok9::engine {

namespace {

icu::UnicodeString id_of(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  return zone.getID(id);
}

// The zone a SharedZone stands for, so that comparisons see through handles.
const icu::TimeZone& unwrapped(const icu::TimeZone& zone) {
  const auto* shared = dynamic_cast<const SharedZone*>(&zone);
  return shared != nullptr ? shared->shared() : zone;
}

// ICU's zones from its zone data belong to a class that its public headers
// do not show; every other zone class ICU has is one of these.
bool made_from_zone_data(const icu::TimeZone& zone) {
  return dynamic_cast<const icu::BasicTimeZone*>(&zone) != nullptr &&
         dynamic_cast<const icu::SimpleTimeZone*>(&zone) == nullptr &&
         dynamic_cast<const icu::RuleBasedTimeZone*>(&zone) == nullptr &&
         dynamic_cast<const icu::VTimeZone*>(&zone) == nullptr;
}

struct ZoneIdHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view id) const { return std::hash<std::u16string_view>()(id); }
};

using Zones = BoundedMemo<std::u16string, std::shared_ptr<const icu::BasicTimeZone>, ZoneIdHash>;

// Per thread, so that the calendars of one thread count their references
// where no other thread writes. Never emptied: the spans of fast_duration
// name a zone by its address for as long as the thread runs. ICU's zone data
// has some six hundred IDs, which bounds the memory.
Zones& thread_zones() {
  thread_local Zones zones(Zones::kUnbounded);
  return zones;
}

// A zone kept costs its transition tables, counted as a few KB.
constexpr size_t kZoneBytes = 4096;

// Tells the running thread apart from every other, even one that has ended
// (counted from 1: SharedZone takes 0 for no thread).
uint64_t this_thread() {
  static std::atomic<uint64_t> next{1};
  thread_local const uint64_t serial = next.fetch_add(1, std::memory_order_relaxed);
  return serial;
}

// This thread's shared zone of that ID, made by `make` when it has none.
template <class Make>  // const icu::BasicTimeZone* make()
const std::shared_ptr<const icu::BasicTimeZone>& thread_zone(const icu::UnicodeString& id, Make make) {
  std::u16string_view key(id.getBuffer(), static_cast<size_t>(id.length()));
  if (const auto* zone = thread_zones().find(key)) return *zone;
  return thread_zones().keep(std::u16string(key), std::shared_ptr<const icu::BasicTimeZone>(make()),
                             kZoneBytes);
}

const std::shared_ptr<const icu::BasicTimeZone>& thread_zone(const icu::UnicodeString& id) {
  return thread_zone(
      id, [&] { return static_cast<const icu::BasicTimeZone*>(icu::TimeZone::createTimeZone(id)); });
}

icu::Calendar& calendar_object(UCalendar* calendar) { return *reinterpret_cast<icu::Calendar*>(calendar); }

}  // namespace

UOBJECT_DEFINE_RTTI_IMPLEMENTATION(SharedZone)

SharedZone::SharedZone(std::shared_ptr<const icu::BasicTimeZone> zone)
    : SimpleTimeZone(0, id_of(*zone)), zone_(std::move(zone)), owner_(this_thread()) {}

// Not SimpleTimeZone's copy, which would copy rules this class never has.
SharedZone::SharedZone(const SharedZone& other)
    : SimpleTimeZone(0, id_of(other)), zone_(other.zone_), owner_(other.owner_) {}

// A zone with its own raw offset has no like in any thread's zones; it is
// used as it is, as before sharing. On another thread than the owner the
// zone is looked up by ID on every query: a calendar rarely moves threads,
// and a date stays small.
const icu::BasicTimeZone& SharedZone::shared() const {
  if (owner_ == kOwnRules || owner_ == this_thread()) return *zone_;
  icu::UnicodeString id;
  return *thread_zone(getID(id));
}

bool SharedZone::kept_by_running_thread() const { return owner_ == this_thread(); }

bool SharedZone::operator==(const icu::TimeZone& that) const { return shared() == unwrapped(that); }

SharedZone* SharedZone::clone() const { return new SharedZone(*this); }

int32_t SharedZone::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t day_of_week,
                              int32_t millis, UErrorCode& status) const {
  return shared().getOffset(era, year, month, day, day_of_week, millis, status);
}

int32_t SharedZone::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t day_of_week,
                              int32_t millis, int32_t month_length, UErrorCode& status) const {
  return shared().getOffset(era, year, month, day, day_of_week, millis, month_length, status);
}

// Only SimpleTimeZone's own rules need the previous month's length.
int32_t SharedZone::getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t day_of_week,
                              int32_t millis, int32_t month_length, int32_t /*previous_month_length*/,
                              UErrorCode& status) const {
  return shared().getOffset(era, year, month, day, day_of_week, millis, month_length, status);
}

void SharedZone::getOffset(UDate date, UBool local, int32_t& raw_offset, int32_t& dst_offset,
                           UErrorCode& status) const {
  shared().getOffset(date, local, raw_offset, dst_offset, status);
}

void SharedZone::getOffsetFromLocal(UDate date, UTimeZoneLocalOption non_existing_time_option,
                                    UTimeZoneLocalOption duplicated_time_option, int32_t& raw_offset,
                                    int32_t& dst_offset, UErrorCode& status) const {
  shared().getOffsetFromLocal(date, non_existing_time_option, duplicated_time_option, raw_offset, dst_offset,
                              status);
}

void SharedZone::setRawOffset(int32_t offset_millis) {
  std::shared_ptr<icu::BasicTimeZone> own(shared().clone());
  own->setRawOffset(offset_millis);
  zone_ = std::move(own);
  owner_ = kOwnRules;
}

int32_t SharedZone::getRawOffset() const { return shared().getRawOffset(); }

int32_t SharedZone::getDSTSavings() const { return shared().getDSTSavings(); }

UBool SharedZone::useDaylightTime() const { return shared().useDaylightTime(); }

UBool SharedZone::inDaylightTime(UDate date, UErrorCode& status) const {
  return shared().inDaylightTime(date, status);
}

UBool SharedZone::hasSameRules(const icu::TimeZone& other) const {
  return shared().hasSameRules(unwrapped(other));
}

UBool SharedZone::getNextTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const {
  return shared().getNextTransition(base, inclusive, result);
}

UBool SharedZone::getPreviousTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const {
  return shared().getPreviousTransition(base, inclusive, result);
}

UBool SharedZone::hasEquivalentTransitions(const icu::BasicTimeZone& zone, UDate start, UDate end,
                                           UBool ignore_dst_amount, UErrorCode& status) const {
  const auto& other = static_cast<const icu::BasicTimeZone&>(unwrapped(zone));
  return shared().hasEquivalentTransitions(other, start, end, ignore_dst_amount, status);
}

int32_t SharedZone::countTransitionRules(UErrorCode& status) const {
  return shared().countTransitionRules(status);
}

void SharedZone::getTimeZoneRules(const icu::InitialTimeZoneRule*& initial,
                                  const icu::TimeZoneRule* transition_rules[], int32_t& rule_count,
                                  UErrorCode& status) const {
  shared().getTimeZoneRules(initial, transition_rules, rule_count, status);
}

void SharedZone::getSimpleRulesNear(UDate date, icu::InitialTimeZoneRule*& initial,
                                    icu::AnnualTimeZoneRule*& standard, icu::AnnualTimeZoneRule*& daylight,
                                    UErrorCode& status) const {
  shared().getSimpleRulesNear(date, initial, standard, daylight, status);
}

void share_zone(UCalendar* calendar) {
  const icu::TimeZone& zone = calendar_object(calendar).getTimeZone();
  if (!made_from_zone_data(zone)) return;
  const auto& shared =
      thread_zone(id_of(zone), [&] { return static_cast<const icu::BasicTimeZone*>(zone.clone()); });
  calendar_object(calendar).adoptTimeZone(new SharedZone(shared));
}

void unshare_zone(UCalendar* calendar) {
  const auto* shared = dynamic_cast<const SharedZone*>(&calendar_object(calendar).getTimeZone());
  if (shared != nullptr) calendar_object(calendar).adoptTimeZone(shared->shared().clone());
}

std::unique_ptr<const SharedZone> handle_standing_for(const icu::TimeZone& zone) {
  if (const auto* shared = dynamic_cast<const SharedZone*>(&zone))
    return shared->kept_by_thread() ? std::make_unique<SharedZone>(*shared) : nullptr;
  if (!made_from_zone_data(zone)) return nullptr;
  return std::make_unique<SharedZone>(thread_zone(id_of(zone)));
}

void adopt_shared_zone(UCalendar* calendar, const SharedZone& zone) {
  if (zone.kept_by_running_thread()) {
    calendar_object(calendar).adoptTimeZone(zone.clone());
    return;
  }
  calendar_object(calendar).adoptTimeZone(new SharedZone(thread_zone(id_of(zone))));
}

bool set_shared_zone(UCalendar* calendar, std::u16string_view id) {
  const auto* shared = thread_zones().find(id);
  if (shared == nullptr) return false;
  calendar_object(calendar).adoptTimeZone(new SharedZone(*shared));
  return true;
}

}  // namespace tivok9::engine
