// Shortcut: new calendars as copies of a prototype a thread keeps for each
// locale in the current default zone: ucal_clone costs a fraction of
// ucal_open, and a copy whose moment is then set is the calendar ucal_open
// would have made.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/calendar.h"
#include "engine/calendar_setup.h"

namespace tivok9::engine {

struct Prototype {
  CalendarPtr calendar;
  // The calendar's setup, which a new date of the locale starts in.
  std::shared_ptr<const CalendarSetup> setup;
};

// This thread's prototype for the locale, which `open` makes on first use and
// again after the default zone changed; good until the next call.
const Prototype& prototype_for(const std::string& locale_id, const std::function<Prototype()>& open);

// Every thread's prototypes are stale from now on.
void default_zone_changed();

}  // namespace tivok9::engine
