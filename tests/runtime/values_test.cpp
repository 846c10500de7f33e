// Values, truthiness, objects and the registry's own types.
#include <gtest/gtest.h>

#include <vector>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Takes the text by value, so literals and temporaries are moved into the string value.
Value s(std::u16string text) { return Value::string(std::move(text)); }

// Emptiness makes a string false but not an array, and a string's content is not read as a number:
// "0" is true although the integer 0 is false.
TEST(Values, TruthTest) {
  struct Case { Value v; bool truthy; };
  const Case cases[] = {
      {Value(), false}, {Value::null(), false}, {Value::boolean(false), false},
      {Value::integer(0), false}, {Value::decimal(0.0), false}, {s(u""), false},
      {Value::boolean(true), true}, {Value::integer(-1), true}, {Value::decimal(0.5), true},
      {s(u"0"), true}, {Value::array({}), true}, {Value::tag(intern(u"x")), true},
  };
  // The rows carry no label, so a failure prints the value's type name to tell them apart.
  for (const Case& c : cases) EXPECT_EQ(c.v.truthy(), c.truthy) << utf8(type_tag_of(c.v)->name());
}

TEST(Values, AccessorOfTheWrongKindIsATypeConstraintFailure) {
  try {
    (void)Value::integer(3).as_string();
    // Reached only if the accessor did not throw; FAIL then leaves the test at once.
    FAIL() << "as_string of an integer returned";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code(), code::kTypeConstraint);
    EXPECT_EQ(f.message(), u"Type constraint violation: the variable can only hold type string");
  }
  EXPECT_THROW((void)Value().as_object(), Failure);
  // A static array refuses mutable access even when it is empty, so the refusal depends on the
  // kind and not on the contents.
  EXPECT_THROW((void)Value::static_array({}).as_mutable_list(), Failure);
}

TEST(Values, KindsAndTypeNames) {
  struct Case { Value v; Kind kind; const char16_t* type; };
  const Case cases[] = {
      {Value(), Kind::Void, u"void"},
      {Value::null(), Kind::Null, u"null"},
      {Value::boolean(true), Kind::Boolean, u"boolean"},
      {Value::integer(1), Kind::Integer, u"integer"},
      {Value::decimal(1), Kind::Decimal, u"decimal"},
      {s(u"a"), Kind::String, u"string"},
      {Value::tag(intern(u"a")), Kind::Tag, u"tag"},
      {Value::keyword(intern(u"k"), Value()), Kind::Keyword, u"keyword"},
      {Value::pair(Value(), Value()), Kind::Pair, u"pair"},
      {Value::array({}), Kind::Array, u"array"},
      {Value::static_array({}), Kind::StaticArray, u"staticarray"},
      {Value::duration({}), Kind::Duration, u"duration"},
      {Value::locale("en_US"), Kind::Locale, u"locale"},
      {Value::element(u"k", Value()), Kind::SerializationElement, u"serialization_element"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.kind(), c.kind);
    EXPECT_EQ(type_tag_of(c.v)->name(), c.type);
    // The type any accepts each row, void and null included.
    EXPECT_TRUE(value_satisfies(c.v, intern(u"any")));
  }
}

// Void, null and the booleans, and durations and locales, are kinds of
// their own to every accessor.
TEST(Values, KindsOfOneFamilyAreToldApart) {
  // Void is checked apart from null and the booleans because an accessor that tested only for the
  // family would confuse them. For the same reason as_bool below must throw for void and null
  // rather than read them as false.
  EXPECT_TRUE(Value().is_void());
  for (const Value& v : {Value::null(), Value::boolean(false), Value::boolean(true)}) EXPECT_FALSE(v.is_void());
  EXPECT_FALSE(Value::boolean(false).as_bool());
  EXPECT_TRUE(Value::boolean(true).as_bool());
  EXPECT_THROW((void)Value().as_bool(), Failure);
  EXPECT_THROW((void)Value::null().as_bool(), Failure);
  // The initializer names only some fields, and reading days back shows that it was not mixed up
  // with millis.
  EXPECT_EQ(Value::duration({.millis = 5, .days = 2}).as_duration().days, 2);
  EXPECT_EQ(Value::locale("de_DE").as_locale().id, "de_DE");
  EXPECT_THROW((void)Value::locale("de_DE").as_duration(), Failure);
  EXPECT_THROW((void)Value::duration({}).as_locale(), Failure);
  EXPECT_THROW((void)Value::boolean(true).as_int(), Failure);
}

// Dispatch compares arguments by type key: values of one type share a key,
// values of two types never do, whatever their contents.
TEST(Values, TypeKeysAreEqualExactlyForValuesOfOneType) {
  // Each inner list holds values of a single type, so the outer index stands for the type. Where a
  // list has two values their contents differ, to show that the contents leave the key alone. A
  // new kind needs a row of its own here.
  const std::vector<std::vector<Value>> by_type = {
      {Value()},
      {Value::null()},
      {Value::boolean(false), Value::boolean(true)},
      {Value::integer(0), Value::integer(-7)},
      {Value::decimal(0.5), Value::decimal(1e300)},
      {s(u""), s(u"text")},
      {Value::tag(intern(u"a")), Value::tag(intern(u"b"))},
      {Value::keyword(intern(u"k"), Value()), Value::keyword(intern(u"j"), Value::integer(1))},
      {Value::pair(Value(), Value())},
      {Value::array({}), Value::array({Value::integer(1)})},
      {Value::static_array({}), Value::static_array({s(u"x")})},
      {Value::duration({}), Value::duration({.millis = 5})},
      {Value::locale("en_US"), Value::locale("de_DE")},
      {Value::element(u"k", Value())},
  };
  for (size_t i = 0; i < by_type.size(); ++i) {
    for (const Value& v : by_type[i]) {
      // Zero is not a valid key, not even for void.
      EXPECT_NE(v.type_key(), 0u);
      // Comparing with the first value of the row is enough, since equality carries over to the
      // rest of the row.
      EXPECT_EQ(v.type_key(), by_type[i].front().type_key()) << utf8(type_tag_of(v)->name());
      for (size_t j = 0; j < by_type.size(); ++j)
        if (j != i) {
          // The first value can stand for its whole row because the check above holds each row to
          // one key. With i = 0 this compares void's key with those of the thirteen other types.
          EXPECT_NE(v.type_key(), by_type[j].front().type_key()) << utf8(type_tag_of(v)->name());
        }
    }
  }
}

// An object's key is its type's address, which no built-in kind's key is.
TEST(Values, AnObjectsTypeKeyIsItsType) {
  // Static storage keeps the record's address valid after the test ends, so a pointer to it held
  // by the registry would not dangle.
  static constexpr TypeRecord keyed{u"t_keyed", nullptr, nullptr, 0, nullptr, 0};
  ASSERT_TRUE(prim_register_compiled_type2(nullptr, &keyed, nullptr).ok());
  Value one, two;
  ASSERT_TRUE(prim_ascopy_name(nullptr, intern(u"t_keyed"), &one).ok());
  ASSERT_TRUE(prim_ascopy_name(nullptr, intern(u"t_keyed"), &two).ok());
  // The expected address is the one the registry returns for the name, which is looked up after
  // registration.
  EXPECT_EQ(one.type_key(), reinterpret_cast<uintptr_t>(find_type(intern(u"t_keyed"))));
  // Two separately created objects share the key, so it identifies the type and not the instance.
  EXPECT_EQ(one.type_key(), two.type_key());
}

// The names true and false give the boolean they spell, in either case of letters, and any gives
// void. Truthiness tells apart results whose kind alone would not show a wrong value.
TEST(Values, AsCopyNameMakesTheZeroValueOfEachBuiltinType) {
  struct Case { const char16_t* name; Kind kind; bool truthy; };
  const Case cases[] = {
      {u"void", Kind::Void, false},       {u"null", Kind::Null, false},
      {u"true", Kind::Boolean, true},     {u"FALSE", Kind::Boolean, false},
      {u"integer", Kind::Integer, false}, {u"decimal", Kind::Decimal, false},
      {u"string", Kind::String, false},   {u"array", Kind::Array, true},
      {u"staticarray", Kind::StaticArray, true}, {u"duration", Kind::Duration, true},
      {u"locale", Kind::Locale, true},    {u"any", Kind::Void, false},
  };
  for (const Case& c : cases) {
    // Starting from 99 exposes a call that reports success without writing its result. In the
    // integer row the kind would still match, and only the truth check would catch it.
    Value v = Value::integer(99);
    ASSERT_TRUE(prim_ascopy_name(nullptr, intern(c.name), &v).ok()) << utf8(c.name);
    EXPECT_EQ(v.kind(), c.kind) << utf8(c.name);
    EXPECT_EQ(v.truthy(), c.truthy) << utf8(c.name);
  }
}

// A refusal is reported through the returned status, not by an exception.
TEST(Values, AsCopyNameRefusesTraitsUnknownNamesAndNulls) {
  Value v;
  EXPECT_FALSE(prim_ascopy_name(nullptr, intern(u"trait_serializable"), &v).ok());
  Status unknown = prim_ascopy_name(nullptr, intern(u"no_such_type_here"), &v);
  EXPECT_FALSE(unknown.ok());
  // The message must contain the name that was asked for, so the caller can see which type is
  // missing.
  EXPECT_NE(unknown.message.find(u"no_such_type_here"), std::u16string::npos);
  // A null name and a null result pointer are each refused by status as well.
  EXPECT_FALSE(prim_ascopy_name(nullptr, nullptr, &v).ok());
  EXPECT_FALSE(prim_ascopy_name(nullptr, intern(u"integer"), nullptr).ok());
}

// Native state with one visible number, so the copy test can tell a cloned state from a shared
// one.
class Counter : public NativeState {
 public:
  explicit Counter(int n) : n(n) {}
  // Returns a new object owned by the caller; later changes to n on either side do not reach the
  // other.
  std::unique_ptr<NativeState> clone() const override { return std::make_unique<Counter>(n); }
  int n;
};

TEST(Objects, CopyIsDeepAndClonesTheNativeState) {
  static const MemberEntry members[] = {{u"items", 0, 0, 0}, {u"link", 0, 0, 0}};
  // The count given to member_counts must match the length of the members array.
  static const TypeRecord record = {u"t_copyable", nullptr, nullptr, member_counts(2), members, 0};
  ASSERT_TRUE(prim_register_compiled_type2(nullptr, &record, nullptr).ok());
  Value original;
  ASSERT_TRUE(prim_ascopy_name(nullptr, intern(u"t_copyable"), &original).ok());
  Object& o = original.as_object();
  ASSERT_EQ(o.members().size(), 2u);
  EXPECT_TRUE(o.members()[0].is_void());
  o.members()[0] = Value::array({Value::integer(1)});
  // The member refers to the same object as original, so a copy that followed members without
  // remembering what it had already copied would never end.
  o.members()[1] = original;  // a cycle through the object itself
  // The object takes ownership of the counter, which is then reached through native().
  o.set_native(std::make_unique<Counter>(7));

  auto copy = o.copy();
  // The copy's list grows to two items. If the copy shared the list, the original's size below
  // would be 2 instead of 1.
  copy->members()[0].as_mutable_list().items.push_back(Value::integer(2));
  // The cast holds because the state was set as a Counter and its clone makes a Counter too.
  static_cast<Counter*>(copy->native())->n = 8;

  EXPECT_EQ(o.members()[0].as_list().items.size(), 1u);
  EXPECT_EQ(static_cast<Counter*>(o.native())->n, 7);
  EXPECT_EQ(copy->members()[1].object_ptr(), copy) << "the cycle points at the copy, not the original";
  o.members()[1] = Value();  // break the cycle so the test does not leak
  copy->members()[1] = Value();
}

}  // namespace
}  // namespace tivok9
