// The shell's own reference pages: for each method registered without a
// documentation text, one line of what it does and one example, so that
// help() teaches how to write every call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tivok9/runtime.h"

namespace shell {

struct MethodReference {
  std::string method;   // "date->format"
  std::string summary;  // one line of what it does
  std::string example;  // one line that runs as written
};

// Every page, in the order of the type's methods.
const std::vector<MethodReference>& method_references();

// The page of a public method with no registered text; nothing for a
// documented one, whose registered text is shown instead, or one without
// a page.
std::optional<MethodReference> reference_for(const tivok9::MethodInfo& method);

}  // namespace shell
