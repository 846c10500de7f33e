// Shortcut: each thread's pool of calendars (see calendar_pool.h).
#include "engine/calendar_pool.h"

#include <unicode/calendar.h>

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/held_state.h"

namespace tivok9::engine {

namespace {

// Enough for the dates a script works on in turn; each costs a calendar.
constexpr size_t kPooledCalendars = 8;

struct Pooled {
  std::shared_ptr<const CalendarSetup> setup;
  CalendarPtr calendar;
};

struct Pool {
  std::array<Pooled, kPooledCalendars> entries;
  size_t next = 0;  // the next to replace when every entry is full, in turn
};

Pool& thread_pool() {
  thread_local Pool pool;
  return pool;
}

bool resolved_at(const UCalendar* calendar, double moment) {
  return HeldState::time_is_current(calendar) && HeldState::time(calendar) == moment;
}

CalendarPtr take(Pooled& entry) {
  entry.setup.reset();
  return std::move(entry.calendar);
}

}  // namespace

CalendarPtr take_pooled_calendar(const CalendarSetup& setup, double moment) {
  Pool& pool = thread_pool();
  Pooled* in_setup = nullptr;
  for (Pooled& entry : pool.entries) {
    if (!entry.calendar || !(*entry.setup == setup)) continue;
    if (resolved_at(entry.calendar.get(), moment)) return take(entry);
    in_setup = &entry;
  }
  if (in_setup == nullptr) return nullptr;
  CalendarPtr calendar = take(*in_setup);
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(calendar.get(), moment, &status);  // a moment a resolved date held: always valid
  return calendar;
}

void give_back_calendar(std::shared_ptr<const CalendarSetup> setup, CalendarPtr calendar) {
  const auto& zone = reinterpret_cast<const icu::Calendar*>(calendar.get())->getTimeZone();
  if (typeid(zone) != typeid(SharedZone) || !static_cast<const SharedZone&>(zone).kept_by_running_thread())
    return;
  Pool& pool = thread_pool();
  auto empty = std::find_if(pool.entries.begin(), pool.entries.end(),
                            [](const Pooled& entry) { return !entry.calendar; });
  if (empty == pool.entries.end()) {
    empty = pool.entries.begin() + static_cast<ptrdiff_t>(pool.next);
    pool.next = (pool.next + 1) % kPooledCalendars;
  }
  *empty = {std::move(setup), std::move(calendar)};
}

}  // namespace tivok9::engine
