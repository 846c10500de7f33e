// The calendar fields that scripts name: one row a field, with the names
// that select it and the ucal_* free method that answers its constant. The
// getfield selectors look a name up here as they run; each named accessor
// looks up its own name as it is compiled.
#pragma once

#include <array>
#include <string_view>

#include "host/host.h"

namespace date_module {

// A field: the free method that answers its constant, and the lowercase
// names that select it.
struct Field {
  Tag Names::*constant;
  std::u16string_view name;
  std::u16string_view synonym = {};  // empty where there is none

  constexpr bool is_selected_by(std::u16string_view folded) const {
    return folded == name || (!synonym.empty() && folded == synonym);
  }
};

// The short names most scripts use come first. No two rows share a name.
inline constexpr std::array<Field, 22> kFields{{
    {&Names::ucal_year, u"year"},
    {&Names::ucal_month, u"month"},
    {&Names::ucal_weekOfYear, u"week", u"weekofyear"},
    {&Names::ucal_dayofmonth, u"day", u"dayofmonth"},
    {&Names::ucal_hourofday, u"hour", u"hourofday"},
    {&Names::ucal_minute, u"minute"},
    {&Names::ucal_second, u"second"},
    {&Names::ucal_millisecond, u"millisecond"},
    {&Names::ucal_era, u"era"},
    {&Names::ucal_weekOfMonth, u"weekofmonth"},
    {&Names::ucal_dayOfYear, u"dayofyear"},
    {&Names::ucal_dayOfWeek, u"dayofweek"},
    {&Names::ucal_dayOfWeekInMonth, u"dayofweekinmonth"},
    {&Names::ucal_AMPM, u"ampm"},
    {&Names::ucal_hour, u"hourofampm"},
    {&Names::ucal_zoneOffset, u"zoneoffset"},
    {&Names::ucal_dstOffset, u"dstoffset"},
    {&Names::ucal_yearWOY, u"yearwoy"},
    {&Names::ucal_dowLocal, u"dowlocal"},
    {&Names::ucal_extendedYear, u"extendedyear"},
    {&Names::ucal_julianDay, u"julianday"},
    {&Names::ucal_millisecondsInDay, u"millisecondsinday"},
}};

// folded name -> the field it selects, or null. The selectors are lowercase
// ASCII, so one equals a folded name exactly when the host's string
// comparison, which lowers each code unit as fold_case does, finds them equal.
constexpr const Field* field_selected_by(std::u16string_view folded) {
  for (const Field& field : kFields)
    if (field.is_selected_by(folded)) return &field;
  return nullptr;
}

// Each name selects one field only.
consteval bool names_are_distinct() {
  for (const Field& field : kFields)
    for (std::u16string_view name : {field.name, field.synonym})
      if (!name.empty() && field_selected_by(name) != &field) return false;
  return true;
}
static_assert(names_are_distinct(), "two fields share a name");

// The constant of the field a lowercase name selects, found while compiling:
// a name that selects no field does not compile.
consteval Tag Names::*field(std::u16string_view name) {
  const Field* selected = field_selected_by(name);
  if (!selected) throw "no field is selected by this name";
  return selected->constant;
}

}  // namespace date_module
