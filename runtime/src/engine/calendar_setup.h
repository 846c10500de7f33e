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
  // The calendar's setup in that locale (the one it was opened in): `known`
  // when that still describes it, else a new one; null when its zone cannot
  // be held apart from it (see handle_standing_for). Any other state ICU
  // keeps (the Gregorian change, the week's weekend) no operation changes.
  static std::shared_ptr<const CalendarSetup> of(const UCalendar* calendar, const std::string& locale_id,
                                                 std::shared_ptr<const CalendarSetup> known);

  CalendarSetup(std::string locale_id, std::unique_ptr<const SharedZone> zone,
                const std::array<int32_t, UCAL_SKIPPED_WALL_TIME + 1>& attributes);

  const std::string& locale_id() const { return locale_id_; }
  // Whether the calendar, opened in this locale, has this zone and these attributes.
  bool describes(const UCalendar* calendar) const;
  // Gives a calendar opened in this locale this zone and these attributes.
  void apply_to(UCalendar* calendar) const;
  bool operator==(const CalendarSetup& other) const;

 private:
  std::string locale_id_;
  std::unique_ptr<const SharedZone> zone_;
  // Every attribute ICU's calendar has, which scripts may all set.
  std::array<int32_t, UCAL_SKIPPED_WALL_TIME + 1> attributes_;
};

}  // namespace tivok9::engine
