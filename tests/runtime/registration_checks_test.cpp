// The prim_* calls check their records and report every fault as a
// Status, registering nothing from a faulty record.
#include <gtest/gtest.h>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Faulty type, method and trait records go to the prim_register calls, and each must come back as
// a failed Status whose message contains a given fragment. Lookups afterwards confirm that the
// refused names stayed unknown. A valid method record is also registered and read back field by
// field. The lookups take no Interp, so registrations are shared by the whole process and a name
// registered by one test is taken for the others.
Value nothing(Interp&, Frame&) { return Value(); }

bool mentions(const Status& s, const char16_t* text) { return s.message.find(text) != std::u16string::npos; }

TEST(RegistrationChecks, TypeRecords) {
  // Member names are compared without case, so M repeats m. The expected message quotes the second
  // entry as it is spelled in the table.
  static const MemberEntry twice[] = {{u"m", 0, 0, 0}, {u"M", 0, 0, 0}};
  static const MemberEntry unnamed[] = {{nullptr, 0, 0, 0}};
  struct Case {
    TypeRecord record;
    const char16_t* message;
  };
  // A count above 0 needs a table, which the t_bad3 row leaves out. Types and traits share one set
  // of names, compared without case: INTEGER collides with the type integer, and a type cannot
  // take the name trait_serializable.
  const Case cases[] = {
      {{nullptr, nullptr, nullptr, 0, nullptr, 0}, u"has no name"},
      {{u"", nullptr, nullptr, 0, nullptr, 0}, u"has no name"},
      {{u"t_bad1", u"t_no_parent", nullptr, 0, nullptr, 0}, u"unknown parent type t_no_parent"},
      {{u"t_bad2", nullptr, u"t_no_trait", 0, nullptr, 0}, u"unknown trait t_no_trait"},
      {{u"t_bad3", nullptr, nullptr, member_counts(1), nullptr, 0}, u"no data-member table"},
      {{u"t_bad4", nullptr, nullptr, member_counts(2), twice, 0}, u"declares the data member M twice"},
      {{u"t_bad5", nullptr, nullptr, member_counts(1), unnamed, 0}, u"has no name"},
      {{u"INTEGER", nullptr, nullptr, 0, nullptr, 0}, u"already registered"},
      {{u"trait_serializable", nullptr, nullptr, 0, nullptr, 0}, u"already registered"},
  };
  for (const Case& c : cases) {
    Status s = prim_register_compiled_type2(nullptr, &c.record, nullptr);
    EXPECT_EQ(s.code, code::kLoad) << utf8(c.message);
    EXPECT_TRUE(mentions(s, c.message)) << utf8(s.message);
  }
  // A null record is reported through the Status as well.
  EXPECT_FALSE(prim_register_compiled_type2(nullptr, nullptr, nullptr).ok());
  // Only the t_bad names can be looked up for absence, since the other named rows use names that
  // exist already.
  for (const char16_t* name : {u"t_bad1", u"t_bad2", u"t_bad3", u"t_bad4", u"t_bad5"})
    EXPECT_EQ(find_type(intern(name)), nullptr) << "a refused record registers nothing";
}

TEST(RegistrationChecks, MethodRecords) {
  static const ParamEntry unknown_type[] = {{u"x", u"t_no_type", kRequired}};
  static const ParamEntry bad_kind[] = {{u"x", u"any", 2}};
  static const ParamEntry no_type[] = {{u"x", nullptr, kRequired}};
  struct Case {
    MethodRecord record;
    const char16_t* message;
  };
  // A null owner makes the record a free method, and such a method must be public, so kPrivate is
  // refused there while other rows pair the same name with the owner any. The rows with
  // method_flags(1, kPublic) declare one parameter, so their table must be present and its entry
  // must have a known type and kind.
  const Case cases[] = {
      {{u"t_no_owner", u"m", nullptr, nullptr, nothing, 0, nullptr, 0}, u"unknown owner type t_no_owner"},
      {{u"any", nullptr, nullptr, nullptr, nothing, 0, nullptr, 0}, u"has no name"},
      {{u"any", u"t_m", nullptr, nullptr, nullptr, 0, nullptr, 0}, u"any->t_m has no entry function"},
      {{u"any", u"t_m", nullptr, nullptr, nothing, 7, nullptr, 0}, u"unknown visibility"},
      {{nullptr, u"t_m", nullptr, nullptr, nothing, kPrivate, nullptr, 0}, u"must be public"},
      {{u"any", u"t_m", nullptr, nullptr, nothing, method_flags(1, kPublic), nullptr, 0},
       u"no parameter table"},
      {{u"any", u"t_m", nullptr, nullptr, nothing, method_flags(1, kPublic), unknown_type, 0},
       u"unknown type t_no_type"},
      {{u"any", u"t_m", nullptr, nullptr, nothing, method_flags(1, kPublic), bad_kind, 0}, u"unknown kind"},
      {{u"any", u"t_m", nullptr, nullptr, nothing, method_flags(1, kPublic), no_type, 0}, u"has no type"},
      {{u"any", u"t_m", nullptr, u"t_no_type", nothing, 0, nullptr, 0}, u"unknown return type t_no_type"},
  };
  for (const Case& c : cases) {
    Status s = prim_register_compiled_method2(nullptr, &c.record, nullptr);
    EXPECT_EQ(s.code, code::kLoad) << utf8(c.message);
    EXPECT_TRUE(mentions(s, c.message)) << utf8(s.message);
  }
  EXPECT_FALSE(prim_register_compiled_method2(nullptr, nullptr, nullptr).ok());
  // The name t_m was tried both as a free method and as a member of any, so both lookups must be
  // empty.
  EXPECT_TRUE(free_methods(intern(u"t_m")).empty());
  EXPECT_TRUE(chain_methods(find_type(intern(u"any")), intern(u"t_m")).empty());
}

TEST(RegistrationChecks, TypeNamesMatchWithoutCaseAndDocumentationIsKept) {
  // The mixed spellings Boolean, INTEGER and ANY must resolve to the same tags as the lower-case
  // names.
  static const ParamEntry mixed_case[] = {{u"flag", u"Boolean", kKeyword}, {u"n", u"INTEGER", kRequired}};
  // The record is static because the registry keeps its address, as the last check of this test
  // shows; a local record would leave a dangling pointer behind.
  static const MethodRecord record = {
      u"ANY", u"t_cased", u"rest", u"Any", nothing, method_flags(2, kProtected), mixed_case, 0};
  ASSERT_TRUE(prim_register_compiled_method2(nullptr, &record, u"/**! documented **/").ok());
  const auto found = chain_methods(find_type(intern(u"any")), intern(u"t_cased"));
  // ASSERT stops the test here when nothing was found, before found[0] is read.
  ASSERT_EQ(found.size(), 1u);
  const MethodInfo& m = *found[0];
  EXPECT_EQ(m.params.size(), 2u);
  EXPECT_EQ(m.params[0].type, intern(u"boolean"));
  EXPECT_EQ(m.params[0].kind, kKeyword);
  EXPECT_EQ(m.rest, intern(u"rest"));
  EXPECT_EQ(m.visibility, kProtected);
  EXPECT_EQ(m.doc, u"/**! documented **/");
  EXPECT_EQ(m.record, &record);
}

TEST(RegistrationChecks, TraitRecordsAndSymbols) {
  // An import list ends with a null pointer, not with a count.
  static const char16_t* const unknown_import[] = {u"t_no_trait", nullptr};
  static const TraitRecord bad_import = {u"t_trait_bad", unknown_import};
  static const TraitRecord no_name = {nullptr, nullptr};
  // string is already the name of a type, so a trait cannot take it.
  static const TraitRecord taken = {u"string", nullptr};
  EXPECT_TRUE(
      mentions(prim_register_compiled_trait2(nullptr, &bad_import, nullptr), u"unknown trait t_no_trait"));
  EXPECT_TRUE(mentions(prim_register_compiled_trait2(nullptr, &no_name, nullptr), u"has no name"));
  EXPECT_TRUE(mentions(prim_register_compiled_trait2(nullptr, &taken, nullptr), u"already registered"));
  EXPECT_FALSE(prim_register_compiled_trait2(nullptr, nullptr, nullptr).ok());
  EXPECT_EQ(find_trait(intern(u"t_trait_bad")), nullptr);

  // The call accepts the name of a trait or of a type, in any case, and fails for a name that is
  // neither.
  EXPECT_TRUE(prim_try_load_symbol(nullptr, intern(u"trait_serializable")).ok());
  EXPECT_TRUE(prim_try_load_symbol(nullptr, intern(u"STRING")).ok());
  Status unknown = prim_try_load_symbol(nullptr, intern(u"t_nowhere"));
  EXPECT_EQ(unknown.code, code::kLoad);
  EXPECT_TRUE(mentions(unknown, u"t_nowhere"));
  EXPECT_FALSE(prim_try_load_symbol(nullptr, nullptr).ok());

  Tag tag = nullptr;
  EXPECT_TRUE(prim_gettag(u"t_Tagged", &tag).ok());
  EXPECT_EQ(tag, intern(u"T_TAGGED"));
  // Either pointer being null gives a failed Status: first the name, then the place for the
  // result.
  EXPECT_FALSE(prim_gettag(nullptr, &tag).ok());
  EXPECT_FALSE(prim_gettag(u"x", nullptr).ok());
}

}  // namespace
}  // namespace tivok9
