/*
 * Lists the zone and locale IDs ICU offers as plain strings and picks the few nearest to a given
 * name.
 */
#include "known_names.h"

#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <memory>

#include "suggest.h"

namespace shell {

std::vector<std::string> zone_ids() {
  std::vector<std::string> ids;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> zones(icu::TimeZone::createEnumeration(status));
  // With no enumeration the list is empty; a failure midway keeps the IDs read so far.
  if (!zones || U_FAILURE(status)) return ids;
  while (const char* id = zones->next(nullptr, status)) {
    if (U_FAILURE(status)) break;
    ids.emplace_back(id);
  }
  return ids;
}

std::vector<std::string> locale_ids() {
  std::vector<std::string> ids;
  for (int32_t i = 0; i < uloc_countAvailable(); ++i) ids.emplace_back(uloc_getAvailable(i));
  return ids;
}

std::vector<std::string> nearest_names(const std::string& name, std::vector<std::string> candidates,
                                       size_t count) {
  std::vector<std::string> nearest;
  while (nearest.size() < count) {
    std::optional<std::string> next = nearest_name(name, candidates);
    if (!next) break;
    // Erasing the match, with any equal copies, lets the next round find the next nearest, so no
    // name is returned twice.
    std::erase(candidates, *next);
    nearest.push_back(std::move(*next));
  }
  return nearest;
}

}  // namespace shell
