// The runtime's own types, traits and native methods.
#pragma once

#include <optional>

#include "tivok9/runtime.h"

namespace tivok9::builtins {

// Registers the built-in types, `trait_serializable`, the native methods and
// the engine; run once by registry::ensure_ready.
void setup();

// The value prim_ascopy_name makes for a built-in type; nullopt for others.
std::optional<Value> zero_value(const TypeInfo* type);

}  // namespace tivok9::builtins
