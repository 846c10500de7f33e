// fixformat's conversions remembered per thread: a script formats with the
// same few legacy formats over and over, and each conversion walks the whole
// table of codes. Strings are immutable, so one converted value serves all.
#pragma once

#include <string>

#include "host/host.h"

namespace date_module {

// legacy format (a string), its conversion -> the converted format, from
// this thread's memory when it holds it (and the host's fast paths are on).
Value remembered_conversion(const Value& legacy, std::u16string (*convert)(const std::u16string&));

}  // namespace date_module
