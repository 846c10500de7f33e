/*
 * Gives each new variable name the next slot from 0; known names keep theirs.
 */
#include "syntax.h"

namespace shell {

Index VariableSlots::slot(std::string_view name) {
  auto [entry, added] = slots_.try_emplace(std::string(name), static_cast<Index>(names_.size()));
  if (added) names_.push_back(&entry->first);
  return entry->second;
}

}  // namespace shell
