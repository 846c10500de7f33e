// Date formatters, cached per thread: ICU formatters are costly to open and
// not safe to share between threads.
#pragma once

#include <string>
#include <string_view>

#include <unicode/udat.h>

namespace tivok9::engine {

// The formatter for an LDML pattern in a locale (always the Gregorian
// calendar), lenient about numbers but strict about literal text: partial
// literal matches and alternative patterns are off. Owned by the cache.
UDateFormat* formatter_for(std::u16string_view pattern, const std::string& locale_id);

}  // namespace tivok9::engine
