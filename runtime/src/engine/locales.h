// Rules: locale identifiers as ICU reads them.
#pragma once

#include <string>

namespace tivok9::engine {

// The locale with its calendar keyword forced to gregorian, so that no
// locale (th_TH, ja_JP@calendar=japanese) switches calendars under a date.
std::string gregorian_locale(const std::string& id);

}  // namespace tivok9::engine
