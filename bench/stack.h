// The whole stack as a script reaches it: one Interp a thread, the date
// module loaded once, calls by interned name through dispatch.
#pragma once

#include <string_view>

#include "tivok9/runtime.h"

namespace bench {

using tivok9::Arg;
using tivok9::Args;
using tivok9::Tag;
using tivok9::Value;

// This thread's interpreter; the first call on any thread loads the module
// and pins the zone and locale the tests use.
tivok9::Interp& interp();

Tag tag(std::u16string_view name);
Value text(std::u16string_view s);

// date(text), failing loudly when the text does not read.
Value make_date(std::u16string_view when);

}  // namespace bench
