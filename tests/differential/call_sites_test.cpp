// Call sites against the full search: a site that remembers what it reached
// picks what the search picks for every receiver type, argument shape and
// caller, and a type or method registered after the site remembered a call
// is taken by the next one, as the search would take it.
#include <cstdlib>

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

// The rest list a body sees, spelled: "-name=value" for a keyword, the
// integer or "_" for a void otherwise, each followed by a space.
std::u16string spelled_rest(const Value& rest) {
  if (rest.is_void()) return u"none";
  std::u16string seen;
  auto spell = [](const Value& v) { return v.is_void() ? u"_" : utf16(std::to_string(v.as_int())); };
  for (const Value& item : rest.as_list().items) {
    if (item.is(Kind::Keyword))
      seen += u"-" + item.as_keyword().name->name() + u"=" + spell(item.as_keyword().value);
    else
      seen += spell(item);
    seen += u" ";
  }
  return seen;
}

Value spell_rest(Interp&, Frame& f) { return Value::string(spelled_rest(f.rest)); }

// Rest lists and keywords that bodies kept, to be read after later calls.
std::vector<Value>& kept_values() {
  static std::vector<Value> kept;
  return kept;
}
Value keep_rest(Interp&, Frame& f) {
  kept_values().push_back(f.rest);
  return Value::string(spelled_rest(f.rest));
}
Value keep_first_item(Interp&, Frame& f) {
  kept_values().push_back(f.rest.as_list().items.front());
  return Value::string(spelled_rest(f.rest));
}
Value return_rest(Interp&, Frame& f) { return f.rest; }

// nest(n, ...) calls nest(n - 1, -deeper=n) through one site before it
// spells its own rest list: the inner calls' lists must not show in it.
CallSite nest_site;
Value nest(Interp& in, Frame& f) {
  int64_t n = f.param(0).as_int();
  std::u16string inner;
  if (n > 0)
    inner = call_member(in, nest_site, f.self, intern(u"nest"),
                        {Value::integer(n - 1), Arg(intern(u"deeper"), Value::integer(n))})
                .as_string();
  return Value::string(inner + u"| " + spelled_rest(f.rest));
}

constexpr ParamEntry kCountAndKeyword[] = {{u"n", u"integer", kRequired}, {u"a", u"integer", kKeyword}};

constexpr MethodRecord rest_method(const char16_t* name, MethodFn entry) {
  MethodRecord record = method(u"t_site_rest", name, entry, kCountAndKeyword);
  record.rest = u"rest";
  return record;
}

// A site that remembers a call with extra arguments fills the body's rest
// list as the full binding does: positional extras and keywords that name no
// parameter, in call order, a repeated keyword parameter's second value
// among them; and a list or keyword that a body kept, returned, or still has
// while a deeper call runs never changes.
TEST_F(CallSites, RestListsHoldWhatTheFullBindingPutsThere) {
  static constexpr TypeRecord rest_type{u"t_site_rest", nullptr, nullptr, 0, nullptr, 0};
  add_type(rest_type);
  for (const MethodRecord& record :
       {rest_method(u"spell", spell_rest), rest_method(u"keep", keep_rest),
        rest_method(u"keepItem", keep_first_item), rest_method(u"give", return_rest),
        rest_method(u"nest", nest)})
    add_method(record);
  Value on_rest = object_of(u"t_site_rest");
  Tag a = intern(u"a"), x = intern(u"x"), y = intern(u"y");
  auto one = [] { return Value::integer(1); };
  const Args shapes[] = {
      {one()},
      {one(), Value::integer(2), Value::integer(3)},
      {one(), Arg(x, Value::integer(5))},
      {one(), Arg(a, Value::integer(2)), Arg(x, Value::integer(5)), Value::integer(7)},
      {one(), Arg(x, Value()), Arg(y, Value::integer(6))},
      {Arg(x, Value::integer(5)), one()},
      {one(), Arg(a, Value::integer(2)), Arg(a, Value::integer(3))},
      {text(u"not a count"), Arg(x, Value::integer(5))},
  };
  const char* spelled[] = {"none", "2 3 ", "-x=5 ", "-x=5 7 ", "-x=_ -y=6 ",
                           "failure -9948: No method t_site_rest->spell that accepts (-x=integer, integer)",
                           "-a=3 ",
                           "failure -9948: No method t_site_rest->spell that accepts (string, -x=integer)"};
  static CallSite module_site;
  static LocalCallSite program_site;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < std::size(shapes); ++i) {
      EXPECT_EQ(through(module_site, on_rest, u"spell", shapes[i]), spelled[i]);
      EXPECT_EQ(through(program_site, on_rest, u"spell", shapes[i]), spelled[i]);
    }
  }

  static CallSite keep_site, item_site, give_site;
  for (int64_t v : {10, 20, 30}) {
    Args keyword_and_extra{one(), Arg(x, Value::integer(v)), Value::integer(v + 1)};
    through(keep_site, on_rest, u"keep", keyword_and_extra);
    through(item_site, on_rest, u"keepItem", keyword_and_extra);
    Value given = call_member(in, give_site, on_rest, intern(u"give"), keyword_and_extra);
    EXPECT_EQ(through(module_site, on_rest, u"spell", {one(), Arg(y, Value::integer(v))}),
              "-y=" + std::to_string(v) + " ");
    EXPECT_EQ(utf8(spelled_rest(given)), "-x=" + std::to_string(v) + " " + std::to_string(v + 1) + " ");
  }
  // Each call of keep and keepItem kept something: through a site, then searched in full.
  std::vector<std::string> kept;
  for (const Value& value : kept_values())
    kept.push_back(value.is(Kind::Keyword) ? "-x=" + std::to_string(value.as_keyword().value.as_int())
                                           : utf8(spelled_rest(value)));
  EXPECT_EQ(kept, (std::vector<std::string>{"-x=10 11 ", "-x=10 11 ", "-x=10", "-x=10", "-x=20 21 ",
                                            "-x=20 21 ", "-x=20", "-x=20", "-x=30 31 ", "-x=30 31 ",
                                            "-x=30", "-x=30"}));
  kept_values().clear();

  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(through(nest_site, on_rest, u"nest", {Value::integer(3), Arg(x, Value::integer(9))}),
              "| -deeper=1 | -deeper=2 | -deeper=3 | -x=9 ");
}

// A remembered field constant is the free call's answer until the registry
// changes: a type of the constant's name registered later takes the call
// with its creator, at once. Forked, as the type stays registered.
Value made_by_late_type(Interp&, Frame&) { return Value(); }

// Exits 0 when, after the type is registered, the site's answer is the type's object.
[[noreturn]] void register_type_of_constant_and_call(Interp& in, CallSite& site, Tag name) {
  static constexpr TypeRecord shadow{u"ucal_dayofmonth", nullptr, nullptr, 0, nullptr, 0};
  add_type(shadow);
  add_method(method(u"ucal_dayofmonth", u"onCreate", made_by_late_type));
  Value made = call_free_constant(in, site, name);
  bool answered_by_type = made.if_object() && type_of(made) == find_type(name);
  std::exit(answered_by_type ? 0 : 1);
}

TEST_F(CallSites, ARememberedConstantGivesWayToATypeOfItsName) {
  Tag day_of_month = intern(u"ucal_dayofmonth");
  static CallSite site;
  Value searched = in.call_free(day_of_month, {});
  ASSERT_TRUE(searched.is(Kind::Integer));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(call_free_constant(in, site, day_of_month).is_same(searched));
  EXPECT_EXIT(register_type_of_constant_and_call(in, site, day_of_month), ::testing::ExitedWithCode(0), "");
}

// A site that asks for the constants of many names in turn, as a loop over
// fields does, gives each name its own, beyond those it keeps too.
TEST_F(CallSites, ASiteAskedManyConstantsGivesEachItsOwn) {
  static CallSite site;
  std::vector<std::pair<Tag, Value>> expected;
  for (const char16_t* name :
       {u"ucal_era", u"ucal_year", u"ucal_month", u"ucal_weekofyear", u"ucal_dayofmonth", u"ucal_dayofyear",
        u"ucal_hour", u"ucal_hourofday", u"ucal_minute", u"ucal_second", u"ucal_millisecond", u"ucal_zoneoffset"}) {
    Tag tag = intern(name);
    expected.emplace_back(tag, in.call_free(tag, {}));
  }
  for (int round = 0; round < 3; ++round)
    for (const auto& [tag, value] : expected)
      EXPECT_TRUE(call_free_constant(in, site, tag).is_same(value))
          << utf8(tag->name()) << " round " << round;
}

}  // namespace
}  // namespace tivok9::differential_test
