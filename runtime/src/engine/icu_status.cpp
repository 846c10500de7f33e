#include "engine/icu_status.h"

#include "tivok9/failure.h"

namespace tivok9::engine {

void check(UErrorCode status, std::u16string_view operation) {
  if (U_FAILURE(status)) {
    fail(code::kEngine, std::u16string(operation) + u": ICU error " + utf16(u_errorName(status)));
  }
}

}  // namespace tivok9::engine
