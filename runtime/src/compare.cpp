/*
 * Puts two values in order, giving a negative, zero or positive number, or raising when there is
 * no order between them. The default order in natural_compare settles plain values directly, but
 * sends the parts of keywords, pairs, lists and elements back through compare, which calls the
 * oncompare member of the left part. A type with its own oncompare is therefore respected at every
 * depth. On top of this, equals turns the failures that mean "no order" into false.
 */
#include "compare.h"

#include <cmath>
#include <compare>
#include <optional>

#include "interp.h"
#include "nesting.h"
#include "text.h"

namespace tivok9 {
namespace {

[[noreturn]] void incomparable(const Value& a, const Value& b) {
  fail(code::kIncomparable, u"Cannot compare " + type_tag_of(a)->name() + u" with " + type_tag_of(b)->name());
}

// The other orderings convert to partial_ordering, so one function serves integers, booleans,
// durations and ids. Unordered arises only from a NaN operand: NaN against 1.0, or against itself,
// raises.
int64_t sign(std::partial_ordering order, const Value& a, const Value& b) {
  if (order == std::partial_ordering::unordered) incomparable(a, b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool is_number(const Value& v) { return v.is(Kind::Integer) || v.is(Kind::Decimal); }

// Exact for every int64 and double: long double holds 64 mantissa bits.
long double as_long_double(const Value& v) {
  return v.is(Kind::Integer) ? static_cast<long double>(v.as_int()) : static_cast<long double>(v.as_dec());
}

// The first unequal pair of items decides, and length counts only when one list is a prefix of the
// other: (2) comes after (1, 9), while (1, 2) comes before (1, 2, 3).
int64_t compare_lists(Interp& state, const std::vector<Value>& a, const std::vector<Value>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (int64_t c = compare(state, a[i], b[i])) return c;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int64_t natural_compare(Interp& state, const Value& a, const Value& b) {
  if (is_number(a) && is_number(b)) {
    if (a.is(Kind::Integer) && b.is(Kind::Integer)) return sign(a.as_int() <=> b.as_int(), a, b);
    // Converting the integer to double would round it: 9007199254740993 would then equal
    // 9007199254740992.0, where here it is greater.
    return sign(as_long_double(a) <=> as_long_double(b), a, b);
  }
  // Array and StaticArray share a case below but are different kinds, so one against the other
  // already raises here.
  if (a.kind() != b.kind()) incomparable(a, b);
  // Parts are compared through their own oncompare, so the depth is kept
  // on the thread's interpreter rather than passed down.
  std::optional<nesting::Level> level;
  // Plain values skip the count. The optional keeps the level until this function returns or
  // throws, so it spans the comparison of the parts.
  if (nesting::has_parts(a)) level.emplace(impl_of(state).compare_nesting, u"compare");
  switch (a.kind()) {
    case Kind::Void:
    case Kind::Null:
      return 0;
    case Kind::Boolean:
      return sign(a.as_bool() <=> b.as_bool(), a, b);
    case Kind::String:
      return text::compare_ignoring_case(a.as_string(), b.as_string());
    case Kind::Tag:
      return text::compare_ignoring_case(a.as_tag()->name(), b.as_tag()->name());
    case Kind::Keyword:
      // The value is looked at only when the names tie.
      if (int c = text::compare_ignoring_case(a.as_keyword().name->name(), b.as_keyword().name->name()))
        return c;
      return compare(state, a.as_keyword().value, b.as_keyword().value);
    case Kind::Pair:
      return compare_lists(state, {a.as_pair().first, a.as_pair().second},
                           {b.as_pair().first, b.as_pair().second});
    case Kind::Array:
    case Kind::StaticArray:
      return compare_lists(state, a.as_list().items, b.as_list().items);
    case Kind::Duration:
      return sign(a.as_duration().millis <=> b.as_duration().millis, a, b);
    case Kind::Locale:
      return sign(a.as_locale().id <=> b.as_locale().id, a, b);
    case Kind::SerializationElement:
      if (int c = text::compare_ignoring_case(a.as_element().key, b.as_element().key)) return c;
      return compare(state, a.as_element().value, b.as_element().value);
    case Kind::Object:
      // Objects have no default order: an object equals itself, and two distinct ones raise even
      // if their contents match.
      if (a.object_ptr() == b.object_ptr()) return 0;
      incomparable(a, b);
    default:
      incomparable(a, b);
  }
}

int64_t compare(Interp& state, const Value& a, const Value& b) {
  static const Tag oncompare = intern(u"oncompare");
  // The left value's type chooses the method, so swapping the operands may run different code.
  Value result = state.call_member(a, oncompare, {b});
  if (!result.is(Kind::Integer))
    fail(code::kRuntime,
         type_tag_of(a)->name() + u"->oncompare gave " + type_tag_of(result)->name() + u", not an integer");
  int64_t c = result.as_int();
  // An oncompare may return any integer; 7 becomes 1 and -20 becomes -1.
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool equals(Interp& state, const Value& a, const Value& b) {
  try {
    return compare(state, a, b) == 0;
  } catch (const Failure& f) {
    // The failure may come from a part deep inside: lists whose second items are an integer and a
    // string are simply unequal. Other failures, such as an oncompare giving no integer, still
    // reach the caller.
    if (f.code() == code::kIncomparable || f.code() == code::kNoMethod) return false;
    throw;
  }
}

}  // namespace tivok9
