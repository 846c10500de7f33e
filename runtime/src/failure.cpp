// Failures: the one exception type every runtime error travels as.
#include "tivok9/failure.h"

namespace tivok9 {

Failure::Failure(int64_t code, std::u16string message)
    : code_(code), message_(std::move(message)), utf8_(utf8(message_)) {}

void fail(int64_t code, std::u16string message) { throw Failure(code, std::move(message)); }

void fail_type_constraint(std::u16string_view type_name) {
  fail(code::kTypeConstraint,
       u"Type constraint violation: the variable can only hold type " + std::u16string(type_name));
}

}  // namespace tivok9
