// Conversions of texts that a module makes again and again (fixformat's
// legacy formats), remembered by the engine for each thread.
#pragma once

#include <string>

#include "tivok9/value.h"

namespace tivok9 {

// A conversion that depends on its text alone.
using TextConversion = std::u16string (*)(const std::u16string& text);

// convert(text) as a string value, from this thread's memory when it holds
// it: strings are immutable, so one converted value serves every caller.
Value remembered_conversion(const Value& text, TextConversion convert);

}  // namespace tivok9
