// Rules for making a calendar, and the choice of the calendar to copy: ICU's
// own, opened afresh, or this thread's prototype (fast_prototypes.h); and the
// choice of a date's form: its calendar, or its moment and setup while it
// is resolved (calendar_setup.h).
#include "engine/calendar.h"

#include <typeinfo>

#include "engine/calendar_pool.h"
#include "engine/calendar_setup.h"
#include "engine/fast_paths.h"
#include "engine/fast_prototypes.h"
#include "engine/fast_resolve.h"
#include "engine/held_state.h"
#include "engine/icu_status.h"
#include "engine/locales.h"
#include "engine/moment_range.h"
#include "engine/shared_zone.h"
#include "tivok9/failure.h"
#include "tivok9/runtime.h"

namespace tivok9::engine {

using namespace std::string_view_literals;

namespace {

// This thread's prototype for the locale, made with its zone shared.
const Prototype& prototype(const std::string& locale_id) {
  return prototype_for(locale_id, [&] {
    CalendarPtr calendar = open_icu_calendar(locale_id);
    share_zone(calendar.get());
    std::shared_ptr<const CalendarSetup> setup = CalendarSetup::of(calendar.get(), locale_id);
    return Prototype{std::move(calendar), std::move(setup)};
  });
}

}  // namespace

CalendarPtr open_icu_calendar(const std::string& locale_id, std::u16string_view zone_id) {
  UErrorCode status = U_ZERO_ERROR;
  CalendarPtr calendar(ucal_open(zone_id.empty() ? nullptr : zone_id.data(),
                                 static_cast<int32_t>(zone_id.size()), gregorian_locale(locale_id).c_str(),
                                 UCAL_GREGORIAN, &status));
  check(status, u"ucal->onCreate"sv);
  ucal_setAttribute(calendar.get(), UCAL_REPEATED_WALL_TIME, UCAL_WALLTIME_FIRST);
  return calendar;
}

namespace {

// The calendar a new one is copied from: this thread's prototype for the
// locale, or with the shortcuts off one ICU opens afresh, held in `opened`.
const UCalendar* calendar_to_copy(const std::string& locale_id, CalendarPtr& opened) {
  if (fast_paths_enabled()) return prototype(locale_id).calendar.get();
  opened = open_icu_calendar(locale_id);
  return opened.get();
}

}  // namespace

CalendarPtr open_calendar(const std::string& locale_id, double millis) {
  CalendarPtr opened;
  const UCalendar* source = calendar_to_copy(locale_id, opened);
  CalendarPtr calendar = opened ? std::move(opened) : clone_calendar(source);
  set_moment(calendar.get(), millis, u"ucal->onCreate"sv);
  return calendar;
}

CalendarPtr clone_calendar(const UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  CalendarPtr copy(ucal_clone(calendar, &status));
  check(status, u"ucal->asCopy"sv);
  return copy;
}

Calendar::Calendar(CalendarPtr calendar, std::shared_ptr<const CalendarSetup> setup)
    : held_(std::move(calendar)), setup_(std::move(setup)) {}

Calendar::Calendar(double millis, FieldsFrom fields_from, std::shared_ptr<const CalendarSetup> setup)
    : millis_(millis), fields_from_(fields_from), setup_(std::move(setup)) {}

std::unique_ptr<Calendar> Calendar::open(const std::string& locale_id, double millis) {
  if (fast_paths_enabled()) {
    const Prototype& source = prototype(locale_id);
    require_moment(millis, u"ucal->onCreate"sv);
    if (source.setup) return std::make_unique<Calendar>(millis, FieldsFrom::kMoment, source.setup);
  }
  return std::make_unique<Calendar>(open_calendar(locale_id, millis), nullptr);
}

// From this thread's pool where it has one in the setup, else as a copy of
// the locale's prototype (or, with the shortcuts off, as ICU opens one)
// given the setup; either way at the moment.
UCalendar* Calendar::made() const {
  if (fast_paths_enabled()) held_ = take_pooled_calendar(*setup_, millis_, fields_from_);
  if (held_) return held_.get();
  const std::string& locale_id = setup_->locale_id();
  held_ = fast_paths_enabled() ? clone_calendar(prototype(locale_id).calendar.get())
                               : open_icu_calendar(locale_id);
  setup_->apply_to(held_.get());
  resolve_at(held_.get(), millis_, fields_from_);
  return held_.get();
}

double Calendar::moment(std::u16string_view operation) const {
  if (!held_) return millis_;
  if (fast_paths_enabled())
    if (std::optional<double> resolved = resolve_written_fields(held_.get())) return *resolved;
  UErrorCode status = U_ZERO_ERROR;
  double millis = ucal_getMillis(held_.get(), &status);
  check(status, operation);
  return millis;
}

Calendar::~Calendar() {
  if (!held_ || !setup_ || !fast_paths_enabled() || !setup_->has_zone_of(held_.get())) return;
  // Set at a moment, the calendar keeps nothing of the date's fields, pending
  // or cleared: it is as a settled date's calendar is.
  UErrorCode status = U_ZERO_ERROR;
  ucal_setMillis(held_.get(), 0, &status);
  if (U_SUCCESS(status)) give_back_released_calendar(setup_, std::move(held_));
}

void Calendar::settle() {
  if (!held_ || !setup_ || !fast_paths_enabled()) return;
  const UCalendar* calendar = held_.get();
  if (!HeldState::fields_are_current(calendar) && !HeldState::fields_await_moment(calendar)) return;
  // Fields may resolve to a moment beyond the range, which ICU would clamp when set again.
  double millis = HeldState::time(calendar);
  const MomentRange& range = moment_range();
  if (millis < range.min || millis > range.max) return;
  if (!setup_->has_zone_of(calendar)) {
    std::shared_ptr<const CalendarSetup> setup = CalendarSetup::of(calendar, setup_->locale_id());
    if (!setup) return;
    setup_ = std::move(setup);
  }
  millis_ = millis;
  fields_from_ = fields_from(calendar);
  give_back_calendar(setup_, std::move(held_));
}

// A parse leaves the attributes as they were; were ICU's ever to change one,
// the date would keep its calendar from then on.
void Calendar::replace(CalendarPtr&& calendar) {
  held_ = std::move(calendar);
  if (setup_ && !setup_->has_attributes_of(held_.get())) setup_.reset();
}

void Calendar::set_attribute(UCalendarAttribute attribute, int32_t value) {
  ucal_setAttribute(get(), attribute, value);
  if (setup_ && setup_->attribute(attribute) != value) setup_ = setup_->with_attribute(attribute, value);
}

std::unique_ptr<NativeState> Calendar::clone() const {
  if (held_) return std::make_unique<Calendar>(clone_calendar(held_.get()), setup_);
  return std::make_unique<Calendar>(millis_, fields_from_, setup_);
}

Calendar& calendar_of(Object& object) {
  if (object.native() == nullptr)
    object.set_native(Calendar::open(locale_default().as_locale().id, now_millis()));
  // Calendar is final: comparing the type is the whole of a dynamic_cast.
  NativeState& state = *object.native();
  if (typeid(state) != typeid(Calendar)) fail(code::kRuntime, u"ucal: the object holds no calendar");
  return static_cast<Calendar&>(state);
}

Calendar& calendar_of(const Value& self) { return calendar_of(self.as_object()); }

void settle_calendar(const Value& value) {
  Object* object = value.if_object();
  NativeState* state = object != nullptr ? object->native() : nullptr;
  if (state != nullptr && typeid(*state) == typeid(Calendar)) static_cast<Calendar*>(state)->settle();
}

}  // namespace tivok9::engine
