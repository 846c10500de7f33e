// Failures: a code and a message, raised as a C++ exception and caught by
// whoever runs a script.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace tivok9 {

namespace code {
inline constexpr int64_t kTypeConstraint = -1;
inline constexpr int64_t kNoMethod = -9948;
inline constexpr int64_t kInvalidParameter = -9956;  // error_code_invalidparameter()
inline constexpr int64_t kOverflow = -9950;          // arithmetic leaving int64 / int32
inline constexpr int64_t kDivideByZero = -9951;
inline constexpr int64_t kIncomparable = -9952;      // oncompare of values with no order between them
inline constexpr int64_t kEngine = -9960;            // an ICU error status
inline constexpr int64_t kLoad = -9970;              // a module that cannot be loaded
inline constexpr int64_t kSyntax = -9980;            // script text that does not parse
inline constexpr int64_t kRuntime = -9900;           // anything else the runtime refuses
inline constexpr int64_t kLoopAbort = -9901;         // loop_abort() unwinding its iteration
}  // namespace code

class Failure : public std::exception {
 public:
  Failure(int64_t code, std::u16string message);
  int64_t code() const { return code_; }
  const std::u16string& message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  int64_t code_;
  std::u16string message_;
  std::string utf8_;
};

[[noreturn]] void fail(int64_t code, std::u16string message);

// "Type constraint violation: the variable can only hold type NAME", code -1.
[[noreturn]] void fail_type_constraint(std::u16string_view type_name);

// UTF-8 <-> UTF-16 for messages, file names and the shell; invalid input is
// replaced with U+FFFD, never rejected.
std::u16string utf16(std::string_view utf8);
// As utf16, but encoded surrogates (ED A0 80 ...) pass as lone UTF-16 code
// units, so that test and fuzz input can carry them.
std::u16string utf16_keeping_surrogates(std::string_view utf8);
std::string utf8(std::u16string_view utf16);

}  // namespace tivok9
