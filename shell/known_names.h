// The names ICU knows that scripts and settings may give: zone IDs and
// locale IDs, for hints on a mistyped one and for completion.
#pragma once

#include <string>
#include <vector>

namespace shell {

// Every zone ID ICU accepts, links included ("Europe/Berlin", "US/Pacific").
std::vector<std::string> zone_ids();

// Every locale ICU has data for ("fr_FR", "de", "sr_Latn_RS").
std::vector<std::string> locale_ids();

// Up to `count` of the candidates nearest to `name`, nearest first; none
// when nothing is near enough to be a typo of it.
std::vector<std::string> nearest_names(const std::string& name, std::vector<std::string> candidates,
                                       size_t count);

}  // namespace shell
