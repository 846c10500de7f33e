// Interface: what the rest of the runtime needs from the calendar engine. Only
// the engine's own .cpp files include ICU; everything here speaks runtime
// types.
#pragma once

#include <cstdint>
#include <string>

#include "tivok9/value.h"

namespace tivok9::engine {

// Registers the type `ucal`, its methods and the `ucal_*` constant free
// methods. Called once by the runtime while it sets up its built-in types.
void register_engine();

// The moment of a `ucal` object (or of a subtype) in ms since 1970.
double moment_of(const Object& calendar);

// The span from `from` to `to`: calendar units by ICU field difference on
// copies, the rest from the elapsed milliseconds (see Duration).
Duration make_duration(const Object& from, const Object& to);

// Locale identifiers: the canonical form of one ICU has data for; raises a
// failure naming the identifier otherwise.
std::string canonical_locale(const std::string& id);

// Zones: raises a failure naming an identifier ICU does not know (custom
// offsets such as GMT-08:00 are accepted); sets ICU's default zone.
void set_default_zone(const std::u16string& id);

}  // namespace tivok9::engine
