// Shared by the rules and the shortcuts: ICU status codes (see icu_status.h).
#include "engine/icu_status.h"

#include "engine/field_names.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

void check(UErrorCode status, std::u16string_view operation) {
  if (U_FAILURE(status)) {
    // u_errorName returns narrow characters, so utf16 converts them to join the message.
    fail(code::kEngine, std::u16string(operation) + u": ICU error " + utf16(u_errorName(status)));
  }
}

void check_field(UErrorCode status, std::u16string_view operation, UCalendarDateFields field,
                 std::u16string_view verb) {
  // This must come before check, which would raise the same status as an engine failure.
  if (status == U_ILLEGAL_ARGUMENT_ERROR) fail_field(operation, field, verb);
  check(status, operation);
}

// Also called directly by searched_difference, which holds no ICU status when the field's nominal
// length is zero.
void fail_field(std::u16string_view operation, UCalendarDateFields field, std::u16string_view verb) {
  fail(code::kInvalidParameter, std::u16string(operation) + u": the field " + field_name(field) +
                                    u" cannot be " + std::u16string(verb));
}

}  // namespace tivok9::engine
