// Interface: the arguments of the `ucal` methods (see arguments.h).
#include "engine/arguments.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "tivok9/failure.h"

namespace tivok9::engine {

namespace {

// Serves both integers and doubles. The longest int64 takes 20 characters and the longest
// shortest-form double 24, so 32 are enough. to_chars writes no terminator, hence the length taken
// from the end pointer.
std::u16string number_text(auto value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return utf16(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

[[noreturn]] void fail_invalid(std::u16string_view operation, std::u16string_view what) {
  fail(code::kInvalidParameter, std::u16string(operation) + u": " + std::u16string(what));
}

struct AttributeRange {
  int32_t least, greatest;
};

// Both bounds are allowed values. The two wall time attributes differ: the next valid time is a
// choice only for skipped times, so repeated ones stop at UCAL_WALLTIME_FIRST. The default case
// relies on attribute_arg having refused unknown attributes.
AttributeRange attribute_range(UCalendarAttribute attribute) {
  switch (attribute) {
    case UCAL_LENIENT:
      return {0, 1};
    case UCAL_FIRST_DAY_OF_WEEK:
      return {UCAL_SUNDAY, UCAL_SATURDAY};
    case UCAL_MINIMAL_DAYS_IN_FIRST_WEEK:
      return {1, 7};
    case UCAL_REPEATED_WALL_TIME:
      return {UCAL_WALLTIME_LAST, UCAL_WALLTIME_FIRST};
    default:  // UCAL_SKIPPED_WALL_TIME
      return {UCAL_WALLTIME_LAST, UCAL_WALLTIME_NEXT_VALID};
  }
}

}  // namespace

// Nothing is converted: a decimal 3.0 is refused here, though field_value_arg takes it.
int64_t integer_arg(const Value& v) {
  if (!v.is(Kind::Integer)) fail_type_constraint(u"integer");
  return v.as_int();
}

double decimal_arg(const Value& v) {
  if (!v.is(Kind::Decimal)) fail_type_constraint(u"decimal");
  return v.as_dec();
}

// Gives a reference rather than a copy, so the caller must not keep it longer than the value's
// string lives.
const std::u16string& string_arg(const Value& v) {
  if (!v.is(Kind::String)) fail_type_constraint(u"string");
  return v.as_string();
}

const std::string& locale_arg(const Value& v) {
  if (!v.is(Kind::Locale)) fail_type_constraint(u"locale");
  return v.as_locale().id;
}

UCalendarDateFields field_arg(const Value& v, std::u16string_view operation) {
  int64_t field = integer_arg(v);
  // The check is made on the 64-bit number, before the cast could narrow it. UCAL_FIELD_COUNT is
  // the number of fields, so it is itself refused.
  if (field < 0 || field >= UCAL_FIELD_COUNT)
    fail_invalid(operation, u"no calendar field " + number_text(field));
  return static_cast<UCalendarDateFields>(field);
}

// Raises instead of wrapping: 2147483648 would otherwise become -2147483648 and set a quite
// different field value.
int32_t int32_arg(int64_t value, std::u16string_view operation) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    fail(code::kOverflow, std::u16string(operation) + u": " + number_text(value) +
                              u" is beyond the 32-bit range of calendar fields");
  }
  return static_cast<int32_t>(value);
}

// Accepts an integer or a whole decimal: 3.0 gives 3, 3.5 is an invalid parameter, and 3e9 is an
// overflow.
int32_t field_value_arg(const Value& v, std::u16string_view operation) {
  if (v.is(Kind::Integer)) return int32_arg(v.as_int(), operation);
  if (!v.is(Kind::Decimal)) fail_type_constraint(u"integer");
  double value = v.as_dec();
  // Infinity equals its own truncation, so the whole-number test alone would let it through.
  if (!std::isfinite(value) || value != std::trunc(value)) {
    fail_invalid(operation, number_text(value) + u" is not a whole number");
  }
  // Converting a double outside the int32 range is undefined behaviour, so this must come before
  // the cast. Both limits are exact as doubles.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    fail(code::kOverflow, std::u16string(operation) + u": " + number_text(value) +
                              u" is beyond the 32-bit range of calendar fields");
  }
  return static_cast<int32_t>(value);
}

UCalendarAttribute attribute_arg(const Value& v, std::u16string_view operation) {
  int64_t attribute = integer_arg(v);
  // The test relies on the attributes being numbered without gaps from UCAL_LENIENT to
  // UCAL_SKIPPED_WALL_TIME.
  if (attribute < UCAL_LENIENT || attribute > UCAL_SKIPPED_WALL_TIME) {
    fail_invalid(operation, u"no calendar attribute " + number_text(attribute));
  }
  return static_cast<UCalendarAttribute>(attribute);
}

// The allowed range depends on the attribute, so that must be settled first. For the first day of
// the week, 8 is refused as outside 1 to 7.
int32_t attribute_value_arg(UCalendarAttribute attribute, const Value& v, std::u16string_view operation) {
  int64_t value = integer_arg(v);
  AttributeRange range = attribute_range(attribute);
  if (value < range.least || value > range.greatest) {
    fail_invalid(operation, number_text(value) + u" is outside the attribute's range " +
                                number_text(range.least) + u" to " + number_text(range.greatest));
  }
  return static_cast<int32_t>(value);
}

}  // namespace tivok9::engine
