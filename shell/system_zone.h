// The zone the environment names: TZ read as the C library reads it, then
// made an ID that ICU knows, so that dates made in it can be copied and
// gmt = false can go back to it.
#pragma once

#include <optional>
#include <string>

namespace shell {

struct EnvironmentZone {
  std::optional<std::string> id;  // nothing: TZ unset, ICU finds the system's zone itself
  std::string warning;            // why TZ was not used as written, when it was not
};

// TZ empty means UTC; a leading ':' is dropped; a path (absolute, or under
// the zone folder) is the zone its file holds; a POSIX rule with a fixed
// offset is that offset. Anything else falls back to the system zone
// (/etc/localtime), else UTC, with a warning.
EnvironmentZone zone_from_environment();

// The zone ID of a compiled zone file: read off the path it resolves to
// under a zoneinfo folder, else the zone folder's file of the same content.
std::optional<std::string> zone_of_file(const std::string& path);

}  // namespace shell
