// "Did you mean": the known name nearest to a mistyped one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The candidate closest to `name` by edit distance without regard to case,
// when it is close enough to be a likely typo; ties go to the first.
std::optional<std::string> nearest_name(std::string_view name, const std::vector<std::string>& candidates);

// Whether the lengths alone leave `candidate` a possible typo for `name`:
// a cheap test before the distance is computed.
bool within_reach(std::string_view name, std::string_view candidate);

}  // namespace shell
