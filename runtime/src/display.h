// String forms of values, shared by display_string, string concatenation and
// serialization.
#pragma once

#include <string>

#include "tivok9/value.h"

namespace tivok9::display {

// The shortest text that reads back as the same double, with ".0" added
// when it has neither a point nor an exponent: 1.5, 1500.0, 1e+300, nan, inf.
std::u16string decimal(double d);

// The elapsed time as [-]H:MM:SS, whole seconds, hours not limited to 24.
std::u16string duration(const Duration& d);

}  // namespace tivok9::display
