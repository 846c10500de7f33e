// Shortcut: the setups of resolved calendars (see calendar_setup.h).
#include "engine/calendar_setup.h"

#include <unicode/calendar.h>

#include <typeinfo>

#include "engine/fast_paths.h"
#include "engine/icu_status.h"

namespace tivok9::engine {

namespace {

using Attributes = std::array<int32_t, UCAL_SKIPPED_WALL_TIME + 1>;

// Each attribute's ICU constant is its index in the array, so attribute() and with_attribute
// subscript by the constant directly. The array starts uninitialised; the loop fills every
// element.
Attributes attributes_of(const UCalendar* calendar) {
  Attributes attributes;
  for (size_t a = 0; a < attributes.size(); ++a)
    attributes[a] = ucal_getAttribute(calendar, static_cast<UCalendarAttribute>(a));
  return attributes;
}

// The reference is to the zone the calendar owns, so it must not be kept past a change of that
// zone or the calendar's closing.
const icu::TimeZone& zone_of(const UCalendar* calendar) {
  return reinterpret_cast<const icu::Calendar*>(calendar)->getTimeZone();
}

// SharedZone is final: comparing the type is the whole of a dynamic_cast.
const SharedZone* as_shared(const icu::TimeZone& zone) {
  return typeid(zone) == typeid(SharedZone) ? static_cast<const SharedZone*>(&zone) : nullptr;
}

}  // namespace

CalendarSetup::CalendarSetup(std::string locale_id, std::unique_ptr<const SharedZone> zone,
                             const Attributes& attributes)
    : locale_id_(std::move(locale_id)), zone_(std::move(zone)), attributes_(attributes) {}

std::shared_ptr<const CalendarSetup> CalendarSetup::of(const UCalendar* calendar,
                                                       const std::string& locale_id) {
  std::unique_ptr<const SharedZone> zone = handle_standing_for(zone_of(calendar));
  // Without a setup, Calendar::open falls back to a date that holds its ICU calendar, and settle
  // leaves the calendar where it is.
  if (!zone) return nullptr;
  return std::make_shared<const CalendarSetup>(locale_id, std::move(zone), attributes_of(calendar));
}

// False also for a calendar on a plain ICU zone, even one of the same ID: only a SharedZone can
// match by handle.
bool CalendarSetup::has_zone_of(const UCalendar* calendar) const {
  const SharedZone* zone = as_shared(zone_of(calendar));
  return zone != nullptr && zone->same_handle(*zone_);
}

bool CalendarSetup::has_attributes_of(const UCalendar* calendar) const {
  return attributes_of(calendar) == attributes_;
}

std::shared_ptr<const CalendarSetup> CalendarSetup::with_attribute(UCalendarAttribute attribute,
                                                                   int32_t value) const {
  // Dates and pool entries share a setup, so a change goes into a new one with its own copy of the
  // zone handle.
  Attributes attributes = attributes_;
  attributes[attribute] = value;
  return std::make_shared<const CalendarSetup>(locale_id_, std::make_unique<SharedZone>(*zone_), attributes);
}

void CalendarSetup::apply_to(UCalendar* calendar) const {
  const SharedZone* zone = as_shared(zone_of(calendar));
  if (!fast_paths_enabled()) {
    // The rules: ICU's own zone of the ID, as ucal_setTimeZone gives it.
    icu::UnicodeString id;
    zone_->getID(id);
    UErrorCode status = U_ZERO_ERROR;
    ucal_setTimeZone(calendar, id.getBuffer(), id.length(), &status);
    check(status, u"ucal->onCreate");
  } else if (zone == nullptr || !zone->same_handle(*zone_)) {
    adopt_shared_zone(calendar, *zone_);
  }
  // Only attributes that differ are written: if a prototype's first day of the week is 1 and the
  // setup's is 2, with the rest equal, one call is made.
  Attributes held = attributes_of(calendar);
  for (size_t a = 0; a < attributes_.size(); ++a)
    if (held[a] != attributes_[a])
      ucal_setAttribute(calendar, static_cast<UCalendarAttribute>(a), attributes_[a]);
}

// The locale must match too, since apply_to never changes a calendar's locale. Comparing values
// lets take_pooled_calendar match setups that were built separately.
bool CalendarSetup::same_values(const CalendarSetup& other) const {
  return zone_->same_handle(*other.zone_) && attributes_ == other.attributes_ &&
         locale_id_ == other.locale_id_;
}

}  // namespace tivok9::engine
