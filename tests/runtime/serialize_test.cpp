// serialize and deserialize round-trip an object of a test type whose
// elements hold text that needs escaping.
#include <gtest/gtest.h>

#include <functional>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// The suite registers a trait, two types and their methods, then writes objects with serialize and
// reads them with deserialize. Writing asks the object for its serializationElements; reading
// creates an object of the named type and passes it each key and value through
// acceptDeserializedElement. The trait must be registered before the types that name it, and the
// types before their methods. The rest checks the errors for malformed text, for unsuitable types
// and for wrong elements.
Tag t(const char16_t* name) { return intern(name); }

// t_saved keeps its elements in the member 'saved' (an array of pairs) and
// records the argument its onCreate was given in 'made'.
Value saved_create(Interp& in, Frame& f) {
  // A quoted name ending in = stores into the data member, and the quoted name alone reads it.
  in.call_member(f.self, t(u"'made'="), {f.param(0)});
  // saved_accept appends to this array in place, so it must exist before the first element
  // arrives.
  in.call_member(f.self, t(u"'saved'="), {Value::array({})});
  return Value();
}
// Each pair becomes an element whose key must be a string, while the value passes through with its
// own type, such as the integer 42 in the round trip.
Value saved_elements(Interp& in, Frame& f) {
  std::vector<Value> elements;
  for (const Value& p : in.call_member(f.self, t(u"'saved'"), {}).as_list().items)
    elements.push_back(Value::element(p.as_pair().first.as_string(), p.as_pair().second));
  return Value::static_array(std::move(elements));
}
Value saved_accept(Interp& in, Frame& f) {
  const SerializationElement& e = f.param(0).as_element();
  // The list is changed through the returned Value, which shares it with the object, so nothing
  // has to be stored back.
  in.call_member(f.self, t(u"'saved'"), {}).as_mutable_list().items.push_back(
      Value::pair(Value::string(e.key), e.value));
  return Value();
}
// An integer where a serialization_element belongs makes serialize fail after the type check has
// passed.
Value bad_elements(Interp&, Frame&) { return Value::static_array({Value::integer(1)}); }

constexpr ParamEntry p_n[] = {{u"n", u"integer", kRequired}};
constexpr ParamEntry p_element[] = {{u"e", u"serialization_element", kRequired}};
// Importing trait_serializable is what lets a type with the trait t_savable pass as serializable.
const char16_t* const savable_imports[] = {u"trait_serializable", nullptr};
const TraitRecord savable = {u"t_savable", savable_imports};
const MemberEntry saved_members[] = {{u"made", 0, 0, 0}, {u"saved", 0, 0, 0}};
const TypeRecord saved = {u"t_saved", nullptr, u"t_savable", member_counts(2), saved_members, 0};
const TypeRecord broken = {u"t_broken_saved", nullptr, u"t_savable", 0, nullptr, 0};
// The registry keeps pointers to these records, so they live at namespace scope. The count in
// method_flags must match the length of the parameter table.
const MethodRecord methods[] = {
    {u"t_saved", u"onCreate", nullptr, nullptr, saved_create, method_flags(1, kPublic), p_n, 0},
    {u"t_saved", u"serializationElements", nullptr, nullptr, saved_elements, 0, nullptr, 0},
    {u"t_saved", u"acceptDeserializedElement", nullptr, nullptr, saved_accept, method_flags(1, kPublic), p_element, 0},
    {u"t_broken_saved", u"serializationElements", nullptr, nullptr, bad_elements, 0, nullptr, 0},
};

class Serialization : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The initializer of a static local runs once per process. If gtest repeats the suite,
    // registering again would be refused because the names are taken.
    static bool registered = [] {
      EXPECT_TRUE(prim_register_compiled_trait2(nullptr, &savable, nullptr).ok());
      EXPECT_TRUE(prim_register_compiled_type2(nullptr, &saved, nullptr).ok());
      EXPECT_TRUE(prim_register_compiled_type2(nullptr, &broken, nullptr).ok());
      for (const MethodRecord& m : methods) EXPECT_TRUE(prim_register_compiled_method2(nullptr, &m, nullptr).ok());
      return true;
    }();
    (void)registered;
  }
  Value serialize(const Value& v) { return in.call_free(t(u"serialize"), {v}); }
  Value deserialize(const std::u16string& text) { return in.call_free(t(u"deserialize"), {Value::string(text)}); }
  // A call that unexpectedly succeeds gives "no failure", which then shows up as a readable
  // mismatch.
  std::string failure_of(const std::function<void()>& call) {
    try {
      call();
    } catch (const Failure& f) {
      return std::to_string(f.code()) + ": " + f.what();
    }
    return "no failure";
  }
  Interp in;
};

TEST_F(Serialization, RoundTripKeepsEveryText) {
  Value original = in.call_free(t(u"t_saved"), {Value::integer(7)});
  // The text mixes characters that need escapes with the format's own = , } { and a lone
  // surrogate, which plain UTF-8 could not carry. It serves as key and as value, so both paths are
  // tested.
  const std::u16string tricky = u"quote \" backslash \\ \n\r\t \x01\x7F = , } { é \xD800 end";
  // The reference stays valid after the temporary Value is gone because the object still holds the
  // same list.
  auto& items = in.call_member(original, t(u"'saved'"), {}).as_mutable_list().items;
  items.push_back(Value::pair(Value::string(u"str"), Value::string(u"2008-03-31 14:05:09")));
  items.push_back(Value::pair(Value::string(tricky), Value::string(tricky)));
  items.push_back(Value::pair(Value::string(u"n"), Value::integer(42)));

  Value text = serialize(original);
  EXPECT_TRUE(text.as_string().starts_with(u"t_saved{\"str\"=\"2008-03-31 14:05:09\", \"quote \\\" backslash \\\\ \\n\\r\\t \\u0001\\u007F"))
      << utf8(text.as_string());
  EXPECT_EQ(text.as_string().find(u'\n'), std::u16string::npos) << "the saved form is one line";

  Value restored = deserialize(text.as_string());
  ASSERT_EQ(restored.as_object().type()->name, t(u"t_saved"));
  // The original was made with 7, so finding 0 shows that 'made' is not part of the saved text.
  EXPECT_EQ(in.call_member(restored, t(u"'made'"), {}).as_int(), 0) << "made as TYPE(0)";
  const auto& back = in.call_member(restored, t(u"'saved'"), {}).as_list().items;
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].as_pair().first.as_string(), tricky);
  EXPECT_EQ(back[1].as_pair().second.as_string(), tricky);
  EXPECT_EQ(back[2].as_pair().second.as_string(), u"42") << "values come back as their string form";
  // The integer 42 came back as the string "42", yet writing again gives the same text, since
  // values are saved in their string form.
  EXPECT_EQ(serialize(restored).as_string(), text.as_string());
}

TEST_F(Serialization, ReadingAllowsBlanksAndNoElements) {
  Value restored = deserialize(u" t_saved {  \"a\" = \"\\u00e9\" ,\"b\"=\"\" } ");
  const auto& back = in.call_member(restored, t(u"'saved'"), {}).as_list().items;
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].as_pair().second.as_string(), u"é");
  EXPECT_TRUE(in.call_member(deserialize(u"t_saved{}"), t(u"'saved'"), {}).as_list().items.empty());
}

// Positions count from 1 and point at the first character that does not fit, or one past the end
// when the text stops early: t_saved{ has 8 characters, so the missing part is at 9. For a bad
// escape it is the character after the backslash, 15 in the \q row. In the unterminated row the }
// belongs to the string, so the fault is at 27, after all 26 characters.
TEST_F(Serialization, MalformedTextFailsWithThePosition) {
  struct Case { std::u16string text; std::string failure; };
  const Case cases[] = {
      {u"", "-9956: Malformed serialized text at position 1: expected a type name followed by {"},
      {u"{}", "-9956: Malformed serialized text at position 1: expected a type name followed by {"},
      {u"t_saved", "-9956: Malformed serialized text at position 1: expected a type name followed by {"},
      {u"t_saved{", "-9956: Malformed serialized text at position 9: expected \" or }"},
      {u"t_saved{\"a\"}", "-9956: Malformed serialized text at position 12: expected ="},
      {u"t_saved{\"a\"=\"b\"", "-9956: Malformed serialized text at position 16: expected , or }"},
      {u"t_saved{\"a\"=\"b\" \"c\"=\"d\"}", "-9956: Malformed serialized text at position 17: expected , or }"},
      {u"t_saved{\"a\"=\"b\"} x", "-9956: Malformed serialized text at position 18: expected the end of the text"},
      {u"t_saved{\"a\"=\"\\q\"}",
       "-9956: Malformed serialized text at position 15: expected one of the escapes \\\" \\\\ \\n \\r \\t \\u"},
      {u"t_saved{\"a\"=\"\\u12G4\"}", "-9956: Malformed serialized text at position 18: expected four hexadecimal digits"},
      {u"t_saved{\"a\"=\"unterminated}", "-9956: Malformed serialized text at position 27: expected \""},
      {u"t_nowhere{}", "-9956: Cannot deserialize: unknown type t_nowhere"},
      {u"integer{}", "-9956: Cannot deserialize a value of type integer: the type is not trait_serializable"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_of([&] { deserialize(c.text); }), c.failure) << utf8(c.text);
}

// The integer is refused for its type. The t_broken_saved object has the trait, so it gets past
// that check and fails only when its elements are read.
TEST_F(Serialization, OnlySerializableObjectsWithElementsAreWritten) {
  EXPECT_EQ(failure_of([&] { serialize(Value::integer(5)); }),
            "-9956: Cannot serialize a value of type integer: the type is not trait_serializable");
  Value broken_object;
  ASSERT_TRUE(prim_ascopy_name(nullptr, t(u"t_broken_saved"), &broken_object).ok());
  EXPECT_EQ(failure_of([&] { serialize(broken_object); }),
            "-9956: t_broken_saved->serializationElements gave a integer among its elements");
}

}  // namespace
}  // namespace tivok9
