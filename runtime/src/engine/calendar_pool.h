// Shortcut: the calendars a thread's dates gave back when they became
// resolved, kept for the next date of the same setup to take: taking one
// costs a search of a few entries and at most setting its moment, where a
// new calendar costs a copy of ICU's. Each thread has its own; a calendar
// taken belongs to its date, on whichever thread the date goes on.
#pragma once

#include <memory>

#include "engine/calendar.h"
#include "engine/calendar_setup.h"

namespace tivok9::engine {

// A calendar of the pool in the setup, resolved at the moment with its fields
// from the moment or from writes, or null when the pool has none in the
// setup. One already in that state is taken as it is.
CalendarPtr take_pooled_calendar(const CalendarSetup& setup, double moment, FieldsFrom fields_from);

// Resolves a calendar at the moment with its fields from the moment or from
// writes, as a resolved date's calendar was when the date gave it back.
void resolve_at(UCalendar* calendar, double moment, FieldsFrom fields_from);

// Where a resolved calendar's fields came from.
FieldsFrom fields_from(const UCalendar* calendar);

// Keeps a resolved calendar in the setup for another date, in place of one
// given back earlier when the pool is full. (One whose zone another thread
// shares, from a date that moved threads while it held its calendar, works
// here too, answered from this thread's zones.)
void give_back_calendar(const std::shared_ptr<const CalendarSetup>& setup, CalendarPtr calendar);

// The calendar of a date let go, in the setup and set at a moment, kept as
// give_back_calendar keeps one while this thread's pool stands; else, before
// the pool is made and once it is gone (as the thread ends), closed.
void give_back_released_calendar(const std::shared_ptr<const CalendarSetup>& setup, CalendarPtr calendar);

}  // namespace tivok9::engine
