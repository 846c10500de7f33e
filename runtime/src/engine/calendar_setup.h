// Shortcut: what a resolved calendar is besides its moment: its locale, its
// zone and its attributes. A date whose calendar is resolved holds only its
// moment and its setup (see calendar.h); a calendar in the setup at the
// moment behaves as the one it held.
#pragma once

#include <unicode/ucal.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/shared_zone.h"

namespace tivok9::engine {

class CalendarSetup {
 public:
  // The setup of a calendar opened in that locale; null when its zone cannot
  // be held apart from it (see handle_standing_for). Any other state ICU
  // keeps (the Gregorian change, the days of the weekend) no operation of
  // the engine changes.
  static std::shared_ptr<const CalendarSetup> of(const UCalendar* calendar, const std::string& locale_id);

  CalendarSetup(std::string locale_id, std::unique_ptr<const SharedZone> zone,
                const std::array<int32_t, UCAL_SKIPPED_WALL_TIME + 1>& attributes);

  const std::string& locale_id() const { return locale_id_; }
  int32_t attribute(UCalendarAttribute attribute) const { return attributes_[attribute]; }
  // Whether the calendar has this zone. Its attributes change only through
  // Calendar::set_attribute, which keeps its setup's in step.
  bool has_zone_of(const UCalendar* calendar) const;
  bool has_attributes_of(const UCalendar* calendar) const;
  // This setup with one attribute changed.
  std::shared_ptr<const CalendarSetup> with_attribute(UCalendarAttribute attribute, int32_t value) const;
  // Gives a calendar opened in this locale this zone and these attributes.
  void apply_to(UCalendar* calendar) const;
  bool operator==(const CalendarSetup& other) const { return this == &other || same_values(other); }

 private:
  bool same_values(const CalendarSetup& other) const;

  std::string locale_id_;
  std::unique_ptr<const SharedZone> zone_;
  // Every attribute ICU's calendar has, which scripts may all set.
  std::array<int32_t, UCAL_SKIPPED_WALL_TIME + 1> attributes_;
};

}  // namespace tivok9::engine
