// Shortcut: each thread's pool of calendars (see calendar_pool.h).
#include "engine/calendar_pool.h"

#include <unicode/calendar.h>

#include <array>

#include "engine/held_state.h"

namespace tivok9::engine {

namespace {

// Enough for the dates a script works on in turn; each costs a calendar.
constexpr size_t kPooledCalendars = 8;

// An entry taken keeps its setup, so that giving back a calendar of the same
// setup costs no count of its references.
struct Pooled {
  std::shared_ptr<const CalendarSetup> setup;
  CalendarPtr calendar;
};

// Reached twice an operation: a pointer in the thread's static block costs
// no call to read, where the pool itself, made on first use and freed when
// the thread ends, would.
struct Pool;
constinit thread_local Pool* thread_pool_in_use [[gnu::tls_model("initial-exec")]] = nullptr;

struct Pool {
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  // Dates let go after this, as the thread ends, close their calendars.
  ~Pool() { thread_pool_in_use = nullptr; }

  std::array<Pooled, kPooledCalendars> entries;
  // A date worked on again and again takes back the calendar it gave, from here.
  Pooled* last_given = &entries[0];
  size_t next = 0;  // the next to replace when every entry is full, in turn
};

Pool& thread_pool() {
  if (thread_pool_in_use != nullptr) [[likely]]
    return *thread_pool_in_use;
  thread_local std::unique_ptr<Pool> owned = std::make_unique<Pool>();
  thread_pool_in_use = owned.get();
  return *owned;
}

bool resolved_at(const Pooled& entry, double moment, FieldsFrom from) {
  const UCalendar* calendar = entry.calendar.get();
  return HeldState::time(calendar) == moment && fields_from(calendar) == from;
}

// ICU's calendar has no call that computes its fields from its moment and
// marks them resolved from writes, as a calendar is after writes were
// resolved; this sets ICU's flag as HeldState reads it.
class FieldsResolvedFromWrites : public icu::Calendar {
 public:
  static void mark(UCalendar* calendar) {
    reinterpret_cast<icu::Calendar*>(calendar)->*(&FieldsResolvedFromWrites::fAreFieldsVirtuallySet) = false;
  }
};

// An empty entry, one that held a calendar of the setup where there is one.
Pooled* free_entry(Pool& pool, const std::shared_ptr<const CalendarSetup>& setup) {
  Pooled* free = nullptr;
  for (Pooled& entry : pool.entries) {
    if (entry.calendar) continue;
    if (entry.setup == setup) return &entry;
    if (free == nullptr) free = &entry;
  }
  return free;
}

}  // namespace

CalendarPtr take_pooled_calendar(const CalendarSetup& setup, double moment, FieldsFrom fields_from) {
  Pool& pool = thread_pool();
  Pooled& last = *pool.last_given;
  if (last.calendar && last.setup.get() == &setup && resolved_at(last, moment, fields_from))
    return std::move(last.calendar);
  Pooled* in_setup = nullptr;
  for (Pooled& entry : pool.entries) {
    if (!entry.calendar || !(*entry.setup == setup)) continue;
    if (resolved_at(entry, moment, fields_from)) return std::move(entry.calendar);
    in_setup = &entry;
  }
  if (in_setup == nullptr) return nullptr;
  CalendarPtr calendar = std::move(in_setup->calendar);
  resolve_at(calendar.get(), moment, fields_from);
  return calendar;
}

// A moment a resolved date held, which ICU takes without an error.
void resolve_at(UCalendar* calendar, double moment, FieldsFrom fields_from) {
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(calendar, moment, &status);
  if (fields_from == FieldsFrom::kMoment) return;
  ucal_get(calendar, UCAL_MILLISECOND, &status);
  FieldsResolvedFromWrites::mark(calendar);
}

FieldsFrom fields_from(const UCalendar* calendar) {
  return HeldState::fields_await_moment(calendar) ? FieldsFrom::kMoment : FieldsFrom::kWrites;
}

void give_back_calendar(const std::shared_ptr<const CalendarSetup>& setup, CalendarPtr calendar) {
  Pool& pool = thread_pool();
  Pooled& last = *pool.last_given;
  Pooled* free = !last.calendar && last.setup == setup ? &last : free_entry(pool, setup);
  if (free == nullptr) {
    free = &pool.entries[pool.next];
    pool.next = (pool.next + 1) % kPooledCalendars;
  }
  if (free->setup != setup) free->setup = setup;
  free->calendar = std::move(calendar);
  pool.last_given = free;
}

void give_back_released_calendar(const std::shared_ptr<const CalendarSetup>& setup, CalendarPtr calendar) {
  if (thread_pool_in_use != nullptr) give_back_calendar(setup, std::move(calendar));
}

}  // namespace tivok9::engine
