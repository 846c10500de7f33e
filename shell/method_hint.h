// Adds "did you mean" to a failed member call whose method name exists
// nowhere on the target's type.
#pragma once

#include <string>

#include "tivok9/runtime.h"

namespace shell {

// The failure's message, with the nearest method name of the target's type
// (its parents and `any` included) appended when `name` names none of them.
std::u16string with_method_hint(const tivok9::Failure& failure, const tivok9::Value& target, tivok9::Tag name);

}  // namespace shell
