// Interface: the arguments of the `ucal` methods, checked and converted for
// ICU. Each helper raises the type-constraint failure for a value of another
// kind (void included: it stands for an omitted value) and a clear failure for
// a value ICU cannot take.
#pragma once

#include <unicode/ucal.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tivok9/value.h"

namespace tivok9::engine {

int64_t integer_arg(const Value& v);
double decimal_arg(const Value& v);
const std::u16string& string_arg(const Value& v);
const std::string& locale_arg(const Value& v);

// A field constant (0 to UCAL_FIELD_COUNT - 1).
UCalendarDateFields field_arg(const Value& v, std::u16string_view operation);
// An integer that ICU's int32 fields can hold.
int32_t int32_arg(int64_t value, std::u16string_view operation);
// A field value: an integer, or a decimal with an integral value.
int32_t field_value_arg(const Value& v, std::u16string_view operation);
// A calendar attribute constant, and a value it accepts.
UCalendarAttribute attribute_arg(const Value& v, std::u16string_view operation);
int32_t attribute_value_arg(UCalendarAttribute attribute, const Value& v, std::u16string_view operation);

}  // namespace tivok9::engine
