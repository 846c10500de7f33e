// How a registered method is written for people: its parameters with their
// kinds, its rest list, its return type and its visibility, in the spelling
// it was registered with.
#pragma once

#include <string>

#include "tivok9/runtime.h"

namespace shell {

// "format::string optional, -locale::locale, ...rest"
std::string parameter_list(const tivok9::MethodInfo& method);

// The method's name as registered ("asRaw", not the tag's first spelling).
std::string method_name(const tivok9::MethodInfo& method);

// "public date->+(when::duration)::date"; a free method has no owner part.
std::string signature(const tivok9::MethodInfo& method);

}  // namespace shell
