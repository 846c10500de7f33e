// Shared by the rules and the shortcuts: ICU status codes and ICU string
// results, turned into runtime terms.
#pragma once

#include <unicode/ucal.h>
#include <unicode/utypes.h>

#include <string>
#include <string_view>

namespace tivok9::engine {

// Raises the engine failure (code -9960) naming the operation and ICU's
// error when `status` is a failure; warnings pass.
void check(UErrorCode status, std::u16string_view operation);

// As check, except that ICU's U_ILLEGAL_ARGUMENT_ERROR, which an operation
// on one field gives for a field ICU cannot do it on, raises the invalid
// parameter failure naming both: "ucal->add: the field zoneOffset cannot be
// added to" for the verb "added to". fail_field raises that failure alone.
void check_field(UErrorCode status, std::u16string_view operation, UCalendarDateFields field,
                 std::u16string_view verb);
[[noreturn]] void fail_field(std::u16string_view operation, UCalendarDateFields field,
                             std::u16string_view verb);

// Runs an ICU call that fills a UChar buffer (the preflight protocol:
// a second call when the first reports U_BUFFER_OVERFLOW_ERROR).
template <class Fill>  // int32_t fill(UChar* buffer, int32_t capacity, UErrorCode* status)
std::u16string read_icu_string(std::u16string_view operation, Fill fill) {
  std::u16string text(64, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = fill(text.data(), static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    text.resize(static_cast<size_t>(length));
    status = U_ZERO_ERROR;
    length = fill(text.data(), length, &status);
  }
  check(status, operation);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace tivok9::engine
