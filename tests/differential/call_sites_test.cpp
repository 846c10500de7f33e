// Call sites against the full search: a site that remembers what it reached
// picks what the search picks for every receiver type, argument shape and
// caller, and a type or method registered after the site remembered a call
// is taken by the next one, as the search would take it.
#include "call_site_memory.h"
#include "differential.h"

namespace tivok9::differential_test {
namespace {

template <const char16_t* kAnswer>
Value answer(Interp&, Frame&) {
  return Value::string(kAnswer);
}
constexpr char16_t kBase[] = u"base integer", kText[] = u"base string", kLeaf[] = u"leaf integer",
                   kLate[] = u"late string", kDecimal[] = u"base decimal", kHidden[] = u"protected",
                   kKeywordValue[] = u"leaf keyword";

constexpr ParamEntry kInteger[] = {{u"n", u"integer", kRequired}};
constexpr ParamEntry kString[] = {{u"s", u"string", kRequired}};
constexpr ParamEntry kDecimalParam[] = {{u"x", u"decimal", kRequired}};
constexpr ParamEntry kKeywordN[] = {{u"n", u"integer", kKeyword}};
constexpr ParamEntry kKeywordValueParam[] = {{u"k", u"keyword", kRequired}};

constexpr MethodRecord method(const char16_t* owner, const char16_t* name, MethodFn entry,
                              std::span<const ParamEntry> params = {}, Visibility visibility = kPublic) {
  return {owner,
          name,
          nullptr,
          nullptr,
          entry,
          method_flags(params.size(), visibility),
          params.empty() ? nullptr : params.data(),
          0};
}

void add_type(const TypeRecord& record) {
  ASSERT_TRUE(prim_register_compiled_type2(nullptr, &record, nullptr).ok());
}
void add_method(const MethodRecord& record) {
  ASSERT_TRUE(prim_register_compiled_method2(nullptr, &record, nullptr).ok());
}

class CallSites : public Differential {
 public:
  static void SetUpTestSuite() { load_date_module_once(); }

  Value object_of(std::u16string_view type) {
    Value made;
    EXPECT_TRUE(prim_ascopy_name(&in, intern(type), &made).ok());
    return made;
  }

  // The outcome of a call: its string value, or the failure's message.
  template <class Call>
  static std::string outcome(Call&& call) {
    try {
      Value v = call();
      return v.is(Kind::String) ? utf8(v.as_string()) : "a " + utf8(type_of(v)->name->name());
    } catch (const Failure& f) {
      return "failure " + std::to_string(f.code()) + ": " + utf8(f.message());
    }
  }

  // One call through `site` and the same call searched in full, which must agree.
  template <class Site>
  std::string through(Site& site, const Value& target, std::u16string_view name, const Args& args) {
    std::string searched = outcome([&] { return in.call_member(target, intern(name), args); });
    std::string remembered = outcome([&] { return call_member(in, site, target, intern(name), args); });
    EXPECT_EQ(remembered, searched) << utf8(name) << "(" << utf8(describe_arg_types(args)) << ")";
    return remembered;
  }
};

// One site meets receivers of two types, arguments of three shapes, then a
// subtype and an overload registered after it remembered its calls; a site
// of a module's code and a site of a parsed program alike.
template <class Site>
class EverySite : public CallSites {};
using SiteKinds = ::testing::Types<CallSite, LocalCallSite>;
TYPED_TEST_SUITE(EverySite, SiteKinds);

TYPED_TEST(EverySite, EachTypeShapeAndLaterRegistrationReachesWhatTheSearchReaches) {
  auto through = [this](TypeParam& site, const Value& target, std::u16string_view name, const Args& args) {
    return this->through(site, target, name, args);
  };
  // Registered records stay for the life of the process, and each kind of site has types of its own.
  static const std::u16string suffix = std::is_same_v<TypeParam, CallSite> ? u"_static" : u"_local";
  static const std::u16string base_name = u"t_site_base" + suffix, leaf_name = u"t_site_leaf" + suffix,
                              late_name = u"t_site_late" + suffix;
  static const TypeRecord base{base_name.c_str(), nullptr, nullptr, 0, nullptr, 0};
  static const TypeRecord leaf{leaf_name.c_str(), base_name.c_str(), nullptr, 0, nullptr, 0};
  static const TypeRecord late{late_name.c_str(), leaf_name.c_str(), nullptr, 0, nullptr, 0};
  static const MethodRecord methods[] = {
      method(base.name, u"pick", answer<kBase>, kInteger),
      method(base.name, u"pick", answer<kText>, kString),
      method(base.name, u"pick", answer<kBase>, kKeywordN),
      method(leaf.name, u"pick", answer<kLeaf>, kInteger),
      method(leaf.name, u"pick", answer<kKeywordValue>, kKeywordValueParam),
  };
  static const MethodRecord later[] = {method(late.name, u"pick", answer<kLate>, kString),
                                       method(base.name, u"pick", answer<kDecimal>, kDecimalParam)};
  add_type(base);
  add_type(leaf);
  for (const MethodRecord& record : methods) add_method(record);
  Value on_base = this->object_of(base.name), on_leaf = this->object_of(leaf.name);

  static TypeParam site;
  const Args number{Value::integer(1)}, words{this->text(u"x")},
      keyword{Arg(intern(u"n"), Value::integer(2))}, decimal{Value::decimal(2.5)},
      keyword_text{Arg(intern(u"n"), this->text(u"x"))};
  std::string no_pick = "failure -9948: No method " + utf8(base_name) + "->pick that accepts ";
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(through(site, on_base, u"pick", number), "base integer");
    EXPECT_EQ(through(site, on_base, u"pick", number), "base integer");
    EXPECT_EQ(through(site, on_leaf, u"pick", number), "leaf integer");
    EXPECT_EQ(through(site, on_leaf, u"pick", words), "base string");
    EXPECT_EQ(through(site, on_base, u"pick", keyword), "base integer");
    EXPECT_EQ(through(site, on_leaf, u"pick", keyword), "leaf keyword");  // the leaf's methods come first
    EXPECT_EQ(through(site, on_leaf, u"pick", keyword_text), "leaf keyword");  // taken as a positional value
    EXPECT_EQ(through(site, on_base, u"pick", keyword_text), no_pick + "(-n=string)");
    EXPECT_EQ(through(site, on_base, u"pick", decimal), no_pick + "(decimal)");
  }

  add_type(late);
  for (const MethodRecord& record : later) add_method(record);
  Value on_late = this->object_of(late.name);
  EXPECT_EQ(through(site, on_late, u"pick", words), "late string");
  EXPECT_EQ(through(site, on_late, u"pick", number), "leaf integer");
  EXPECT_EQ(through(site, on_base, u"pick", decimal), "base decimal");
  EXPECT_EQ(through(site, on_leaf, u"pick", words), "base string");
}

// What a body sees of its parameters, in declaration order ("_" where omitted).
Value bound_parameters(Interp&, Frame& f) {
  std::u16string seen;
  for (size_t i = 0; i < f.params.size(); ++i)
    seen += f.param(i).is_void() ? u"_" : utf16(std::to_string(f.param(i).as_int()));
  return Value::string(seen);
}

// A site that remembers where each argument bound binds the next call of
// that shape the same way: omitted optional and keyword parameters, and
// keywords in any order, through either kind of site and from another
// interpreter sharing a program's site.
TEST_F(CallSites, RememberedBindingsPutEachArgumentWhereTheSearchPutsIt) {
  static constexpr TypeRecord binder{u"t_site_binder", nullptr, nullptr, 0, nullptr, 0};
  static constexpr ParamEntry kMixed[] = {{u"n", u"integer", kRequired},
                                          {u"x", u"any", kOptional},
                                          {u"a", u"integer", kKeyword},
                                          {u"b", u"integer", kKeyword}};
  add_type(binder);
  add_method(method(u"t_site_binder", u"bind", bound_parameters, kMixed));
  Value on_binder = object_of(u"t_site_binder");
  Tag a = intern(u"a"), b = intern(u"b");
  const Args shapes[] = {
      {Value::integer(1)},
      {Value::integer(1), Value::integer(4)},
      {Value::integer(1), Arg(b, Value::integer(2))},
      {Value::integer(1), Arg(b, Value::integer(2)), Arg(a, Value::integer(3))},
      {Arg(a, Value::integer(3)), Value::integer(1), Value()},
  };
  const char* expected[] = {"1___", "14__", "1__2", "1_32", "1_3_"};
  static CallSite module_site;
  static LocalCallSite program_site;
  Interp other;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < std::size(shapes); ++i) {
      EXPECT_EQ(through(module_site, on_binder, u"bind", shapes[i]), expected[i]);
      EXPECT_EQ(through(module_site, on_binder, u"bind", shapes[i]), expected[i]);
      EXPECT_EQ(through(program_site, on_binder, u"bind", shapes[i]), expected[i]);
      Value from_other = call_member(other, program_site, on_binder, intern(u"bind"), shapes[i]);
      EXPECT_EQ(utf8(from_other.as_string()), expected[i]);
    }
  }
}

// What a protected method a site reached from inside a method stays hidden
// when the same site is called from outside.
Value reveal(Interp& in, Frame& f);
CallSite reveal_site;
Value reveal(Interp& in, Frame& f) { return call_member(in, reveal_site, f.self, intern(u"secret"), {}); }

TEST_F(CallSites, WhatIsVisibleDependsOnTheCaller) {
  static constexpr TypeRecord keeper{u"t_site_keeper", nullptr, nullptr, 0, nullptr, 0};
  add_type(keeper);
  add_method(method(u"t_site_keeper", u"secret", answer<kHidden>, {}, kProtected));
  add_method(method(u"t_site_keeper", u"reveal", reveal));
  Value on_keeper = object_of(u"t_site_keeper");
  const std::string refused =
      "failure -9948: t_site_keeper->secret is protected: only methods of t_site_keeper and its subtypes may "
      "call it";
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(through(reveal_site, on_keeper, u"secret", {}), refused);
    EXPECT_EQ(outcome([&] { return call(on_keeper, u"reveal"); }), "protected");
    EXPECT_EQ(outcome([&] { return call(on_keeper, u"reveal"); }), "protected");
  }
}

// A subtype of date registered after the date's bodies remembered their
// calls: its override is what those bodies call on its objects, while plain
// dates keep the date's own method.
Value in_daylight_time_overridden(Interp&, Frame&) { return Value::string(u"overridden"); }

TEST_F(CallSites, AnOverrideRegisteredAfterTheBodiesRanIsTaken) {
  Value summer = in.call_free(intern(u"date"), {text(u"2008-07-01 12:00")});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(call(summer, u"dst").as_bool());

  static constexpr TypeRecord own_date{u"t_site_date", u"date", nullptr, 0, nullptr, 0};
  add_type(own_date);
  add_method(method(u"t_site_date", u"inDaylightTime", in_daylight_time_overridden));
  Value own = in.call_free(intern(u"t_site_date"), {text(u"2008-07-01 12:00")});
  EXPECT_EQ(type_of(own)->name, intern(u"t_site_date"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(outcome([&] { return call(own, u"dst"); }), "overridden");
    EXPECT_TRUE(call(summer, u"dst").as_bool());
  }
  EXPECT_EQ(utf8(call(own, u"format", {text(u"yyyy-MM-dd HH:mm")}).as_string()), "2008-07-01 12:00");
}

// With checking on, every answer a site gives is searched in full as well
// (a difference stops the process); the module's work gives such answers.
TEST_F(CallSites, CheckedAnswersComeFromTheModulesBodies) {
  engine::set_fast_paths_enabled(true);
  call_sites::set_checking(true);
  uint64_t before = call_sites::checked_answers();
  for (const char16_t* input : {u"2008-03-01 12:30", u"03/01/2008", u"2008-03-01T12:30:45Z"}) {
    Value d = in.call_free(intern(u"date"), {text(input)});
    call(d, u"format", {text(u"yyyy-MM-dd HH:mm:ss")});
    call(d, u"add", {Arg(intern(u"day"), Value::integer(1))});
    call(d, u"month", {Arg(intern(u"long"), Value::boolean(true))});
  }
  call_sites::set_checking(false);
  EXPECT_GT(call_sites::checked_answers(), before + 20);
}

}  // namespace
}  // namespace tivok9::differential_test
