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
  std::string through(CallSite& site, const Value& target, std::u16string_view name, const Args& args) {
    std::string searched = outcome([&] { return in.call_member(target, intern(name), args); });
    std::string remembered = outcome([&] { return call_member(in, site, target, intern(name), args); });
    EXPECT_EQ(remembered, searched) << utf8(name) << "(" << utf8(describe_arg_types(args)) << ")";
    return remembered;
  }
};

// One site meets receivers of two types, arguments of three shapes, then a
// subtype and an overload registered after it remembered its calls.
TEST_F(CallSites, EachTypeShapeAndLaterRegistrationReachesWhatTheSearchReaches) {
  static constexpr TypeRecord base{u"t_site_base", nullptr, nullptr, 0, nullptr, 0};
  static constexpr TypeRecord leaf{u"t_site_leaf", u"t_site_base", nullptr, 0, nullptr, 0};
  static constexpr TypeRecord late{u"t_site_late", u"t_site_leaf", nullptr, 0, nullptr, 0};
  add_type(base);
  add_type(leaf);
  add_method(method(u"t_site_base", u"pick", answer<kBase>, kInteger));
  add_method(method(u"t_site_base", u"pick", answer<kText>, kString));
  add_method(method(u"t_site_base", u"pick", answer<kBase>, kKeywordN));
  add_method(method(u"t_site_leaf", u"pick", answer<kLeaf>, kInteger));
  add_method(method(u"t_site_leaf", u"pick", answer<kKeywordValue>, kKeywordValueParam));
  Value on_base = object_of(u"t_site_base"), on_leaf = object_of(u"t_site_leaf");

  static constinit CallSite site;
  const Args number{Value::integer(1)}, words{text(u"x")}, keyword{Arg(intern(u"n"), Value::integer(2))},
      decimal{Value::decimal(2.5)}, keyword_text{Arg(intern(u"n"), text(u"x"))};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(through(site, on_base, u"pick", number), "base integer");
    EXPECT_EQ(through(site, on_base, u"pick", number), "base integer");
    EXPECT_EQ(through(site, on_leaf, u"pick", number), "leaf integer");
    EXPECT_EQ(through(site, on_leaf, u"pick", words), "base string");
    EXPECT_EQ(through(site, on_base, u"pick", keyword), "base integer");
    EXPECT_EQ(through(site, on_leaf, u"pick", keyword), "leaf keyword");  // the leaf's methods come first
    EXPECT_EQ(through(site, on_leaf, u"pick", keyword_text), "leaf keyword");  // taken as a positional value
    EXPECT_EQ(through(site, on_base, u"pick", keyword_text),
              "failure -9948: No method t_site_base->pick that accepts (-n=string)");
    EXPECT_EQ(through(site, on_base, u"pick", decimal),
              "failure -9948: No method t_site_base->pick that accepts (decimal)");
  }

  add_type(late);
  add_method(method(u"t_site_late", u"pick", answer<kLate>, kString));
  add_method(method(u"t_site_base", u"pick", answer<kDecimal>, kDecimalParam));
  Value on_late = object_of(u"t_site_late");
  EXPECT_EQ(through(site, on_late, u"pick", words), "late string");
  EXPECT_EQ(through(site, on_late, u"pick", number), "leaf integer");
  EXPECT_EQ(through(site, on_base, u"pick", decimal), "base decimal");
  EXPECT_EQ(through(site, on_leaf, u"pick", words), "base string");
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
