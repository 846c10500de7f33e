// The dispatch rules, on small test types registered through records:
// t_shape, its subtype t_circle (trait t_roundish, importing
// trait_serializable) and free methods named after t_circle.
#include <gtest/gtest.h>

#include <optional>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

// Short makers for values and names, to keep the call lists below readable. What t returns can be
// compared by pointer: names that differ just in case intern to the same tag.
Value text(std::u16string s) { return Value::string(std::move(s)); }
Value num(int64_t n) { return Value::integer(n); }
Tag t(const char16_t* name) { return intern(name); }

// Bodies answer which method ran, and what they were handed.
Value shape_area(Interp&, Frame&) { return text(u"shape area"); }
// Passes its own frame on, because call_inherited takes both the object and the place to start
// searching from it. The prefix in the answer shows that this body ran before the parent's.
Value circle_area(Interp& in, Frame& f) {
  return text(u"circle area/" + in.call_inherited(f, t(u"area"), {}).as_string());
}
Value describe_integer(Interp&, Frame&) { return text(u"integer"); }
Value describe_string(Interp&, Frame&) { return text(u"string"); }
Value describe_any(Interp&, Frame&) { return text(u"any"); }
// Copies the bound values in declared order, not call order, and appends the rest list last. The
// result therefore has one item more than the method has parameters: two parameters give three
// items, and an omitted value or empty rest shows as nothing between the commas.
Value params_and_rest(Interp&, Frame& f) {
  std::vector<Value> all;
  for (const Value* param : f.params) all.push_back(*param);
  all.push_back(f.rest);
  return Value::array(std::move(all));
}
Value secret(Interp&, Frame&) { return text(u"secret"); }
Value family(Interp&, Frame&) { return text(u"family"); }
// This body and call_family are registered under both t_shape and t_circle, so the same call on
// f.self is made once from the owner of the hidden method and once from a subtype.
Value call_secret(Interp& in, Frame& f) { return in.call_member(f.self, t(u"secret"), {}); }
Value call_family(Interp& in, Frame& f) { return in.call_member(f.self, t(u"family"), {}); }
// Registered with t_shape as its declared return type, which an integer can't satisfy;
// right_return hands back the object itself under the same declaration.
Value wrong_return(Interp&, Frame&) { return num(1); }
Value right_return(Interp&, Frame& f) { return f.self; }
// Has no end condition, so the interpreter's depth limit is what stops it.
Value recurse(Interp& in, Frame& f) { return in.call_member(f.self, t(u"recurse"), {}); }
// The body of onCreate. It stores the radius through the member's setter, whose name includes the
// quotes and the equals sign, and returns a text so that a test can see that the result is dropped
// in favour of the object.
Value circle_create(Interp& in, Frame& f) {
  in.call_member(f.self, t(u"'radius'="), {f.param(0)});
  return text(u"ignored: the creator's result is the object");
}
// Runs without an object, so it reads just its parameter, which p_string guarantees to be a
// string.
Value free_circle(Interp&, Frame& f) { return text(u"free " + f.param(0).as_string()); }

// The parameter tables stay at namespace scope because rec stores a pointer into them, not a copy.
constexpr ParamEntry p_integer[] = {{u"x", u"integer", kRequired}};
constexpr ParamEntry p_string[] = {{u"x", u"string", kRequired}};
constexpr ParamEntry p_any[] = {{u"x", u"any", kRequired}};
constexpr ParamEntry p_any_two[] = {{u"x", u"any", kRequired}, {u"y", u"any", kOptional}};
constexpr ParamEntry p_required_optional[] = {{u"a", u"integer", kRequired}, {u"b", u"integer", kOptional}};
// The optional parameter is declared before the required one, so declared order and binding order
// differ and a test can tell them apart.
constexpr ParamEntry p_optional_required[] = {{u"a", u"integer", kOptional}, {u"b", u"integer", kRequired}};
// The odd capitals are deliberate test data: both parameter names and type names have to match
// without case.
constexpr ParamEntry p_keywords[] = {{u"Size", u"integer", kKeyword}, {u"name", u"STRING", kKeyword}};
constexpr ParamEntry p_radius[] = {{u"r", u"integer", kRequired}};

// Builds a method record from the parts a test cares about. The parameter count and the visibility
// are packed together into the flags, while the entries are referred to by pointer, so the table
// passed as params must outlive the record. A null owner makes a free method, a null rest means no
// rest list, and a null returns leaves the result unconstrained.
constexpr MethodRecord rec(const char16_t* owner, const char16_t* name, MethodFn fn,
                           std::span<const ParamEntry> params = {}, Visibility v = kPublic,
                           const char16_t* rest = nullptr, const char16_t* returns = nullptr) {
  return {owner,
          name,
          rest,
          returns,
          fn,
          method_flags(params.size(), v),
          params.empty() ? nullptr : params.data(),
          0};
}

// The list of imports ends at the null pointer, so a name added here must go before it.
const char16_t* const roundish_imports[] = {u"trait_serializable", nullptr};
const TraitRecord roundish = {u"t_roundish", roundish_imports};
const TypeRecord shape = {u"t_shape", nullptr, nullptr, 0, nullptr, 0};
// One data member is enough to get the accessors 'radius' and 'radius'= that circle_create and the
// data member test call.
const MemberEntry circle_members[] = {{u"radius", 0, 0, 0}};
// The parent is written in capitals to show that type names in records resolve without case. The
// number given to member_counts must agree with the entries in circle_members.
const TypeRecord circle = {u"t_circle", u"T_SHAPE", u"t_roundish", member_counts(1), circle_members, 0};

// The order of entries matters: overloads of one name are tried as registered, so the describe
// that takes any comes after the integer and string ones, which it would otherwise shadow.
// t_circle redefines describe for strings alone, leaving other arguments to its parent. The last
// entry has no owner and shares its name with the type, which makes it the fallback when creation
// refuses the arguments.
const MethodRecord methods[] = {
    rec(u"t_shape", u"area", shape_area),
    rec(u"t_shape", u"describe", describe_integer, p_integer),
    rec(u"t_shape", u"describe", describe_string, p_string),
    rec(u"t_shape", u"describe", describe_any, p_any),
    rec(u"t_shape", u"opt", params_and_rest, p_required_optional),
    rec(u"t_shape", u"order", params_and_rest, p_optional_required),
    rec(u"t_shape", u"kw", params_and_rest, p_keywords),
    rec(u"t_shape", u"kwrest", params_and_rest, p_keywords, kPublic, u"rest"),
    rec(u"t_shape", u"one", params_and_rest, p_any),
    rec(u"t_shape", u"two", params_and_rest, p_any_two, kPublic, u"rest"),
    rec(u"t_shape", u"secret", secret, {}, kPrivate),
    rec(u"t_shape", u"family", family, {}, kProtected),
    rec(u"t_shape", u"callSecret", call_secret),
    rec(u"t_shape", u"callFamily", call_family),
    rec(u"t_shape", u"wrongReturn", wrong_return, {}, kPublic, nullptr, u"t_shape"),
    rec(u"t_shape", u"rightReturn", right_return, {}, kPublic, nullptr, u"t_shape"),
    rec(u"t_shape", u"recurse", recurse),
    rec(u"t_circle", u"area", circle_area),
    rec(u"t_circle", u"describe", describe_string, p_string),
    rec(u"t_circle", u"callSecretFromChild", call_secret),
    rec(u"t_circle", u"callFamilyFromChild", call_family),
    rec(u"t_circle", u"onCreate", circle_create, p_radius),
    rec(nullptr, u"t_circle", free_circle, p_string),
};

// The registered types are shared by the whole suite, while each test gets its own interpreter and
// so starts with no running frames.
class Dispatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The static initializer runs once per process, so setting the suite up again, as a repeated
    // run does, registers nothing twice.
    static bool registered = [] {
      // Records go in after the ones they refer to: the trait and t_shape before t_circle, which
      // names both, and the types before the methods that name them as owners.
      EXPECT_TRUE(prim_register_compiled_trait2(nullptr, &roundish, nullptr).ok());
      EXPECT_TRUE(prim_register_compiled_type2(nullptr, &shape, nullptr).ok());
      EXPECT_TRUE(prim_register_compiled_type2(nullptr, &circle, nullptr).ok());
      for (const MethodRecord& m : methods)
        EXPECT_TRUE(prim_register_compiled_method2(nullptr, &m, nullptr).ok());
      return true;
    }();
    (void)registered;
  }

  // Creates an object by type name without any creator arguments, so its data members are still
  // void. If creation fails the test is marked failed, but a value is still returned.
  Value make(const char16_t* type) {
    Value v;
    EXPECT_TRUE(prim_ascopy_name(nullptr, t(type), &v).ok());
    return v;
  }
  // Calls from outside any method, which is what makes private and protected methods refuse it.
  Value call(const Value& target, const char16_t* name, const Args& args = {}) {
    return in.call_member(target, t(name), args);
  }
  std::string show(const Value& v) { return utf8(display_string(in, v)); }
  // The failure a call raises, as "CODE: MESSAGE".
  std::string failure_of(const std::function<void()>& call) {
    // Catches by reference to the base type, so refused calls are turned into text too. When
    // nothing is thrown the fixed answer makes the comparison in the test fail with a readable
    // difference.
    try {
      call();
    } catch (const Failure& f) {
      return std::to_string(f.code()) + ": " + f.what();
    }
    return "no failure";
  }
  // Catches refusals alone; another kind of failure passes through and fails the test. The refusal
  // is returned by value, so the callee can be examined after the call has unwound.
  std::optional<RefusedCall> refusal_of(const std::function<void()>& call) {
    try {
      call();
    } catch (const RefusedCall& r) {
      return r;
    }
    return std::nullopt;
  }

  Interp in;
};

// The integer 5 fits both the integer and the any overload, and the earlier one wins. The decimal
// is turned down by integer and string before any takes it.
TEST_F(Dispatch, OverloadsAreTriedInRegistrationOrder) {
  Value s = make(u"t_shape");
  EXPECT_EQ(show(call(s, u"describe", {num(5)})), "integer");
  EXPECT_EQ(show(call(s, u"describe", {text(u"x")})), "string");
  EXPECT_EQ(show(call(s, u"describe", {Value::decimal(1.5)})), "any");
  EXPECT_EQ(show(call(s, u"DESCRIBE", {num(5)})), "integer") << "method names match without case";
}

TEST_F(Dispatch, SearchGoesFromTheTypeToItsParentsThenAny) {
  Value c = make(u"t_circle");
  EXPECT_EQ(show(call(c, u"describe", {text(u"x")})), "string") << "the circle's own overload";
  // Finding the name in t_circle doesn't end the search: its one overload wants a string, so 5
  // moves on to t_shape.
  EXPECT_EQ(show(call(c, u"describe", {num(5)})), "integer") << "a shape the circle lacks reaches the parent";
  EXPECT_TRUE(call(c, u"isa", {Value::tag(t(u"t_shape"))}).as_bool()) << "any's methods come last";
}

TEST_F(Dispatch, InheritedCallStartsAtTheParentOnTheSameSelf) {
  EXPECT_EQ(show(call(make(u"t_circle"), u"area")), "circle area/shape area");
  // A fresh frame belongs to no method, so there is no owner whose parent the search could start
  // from.
  Frame top;
  EXPECT_EQ(failure_of([&] { in.call_inherited(top, t(u"area"), {}); }),
            "-9900: An inherited call of area needs a running method of a type");
}

TEST_F(Dispatch, TypesParentsAndImportedTraitsSatisfyConstraints) {
  const TypeInfo* c = find_type(t(u"t_circle"));
  ASSERT_NE(c, nullptr);
  // The trait t_circle imports counts, and so does trait_serializable, which it gets through
  // t_roundish.
  for (const char16_t* name : {u"t_circle", u"t_shape", u"t_roundish", u"trait_serializable", u"any"})
    EXPECT_TRUE(type_satisfies(c, t(name))) << utf8(name);
  // Traits pass down to subtypes, not up: t_shape gains nothing from its subtype's import.
  EXPECT_FALSE(type_satisfies(find_type(t(u"t_shape")), t(u"t_roundish")));
  EXPECT_FALSE(type_satisfies(c, t(u"integer")));
}

// For order, declared as (a optional, b required), the arguments 1 and 2 bind b=1 and then a=2.
// The body lists a before b, hence "(2, 1, )".
TEST_F(Dispatch, PositionalsFillRequiredThenOptionalParameters) {
  Value s = make(u"t_shape");
  EXPECT_EQ(show(call(s, u"opt", {num(1)})), "(1, , )") << "omitted optional and empty rest are void";
  EXPECT_EQ(show(call(s, u"opt", {num(1), num(2)})), "(1, 2, )");
  EXPECT_EQ(show(call(s, u"order", {num(1)})), "(, 1, )") << "the required parameter is filled first";
  EXPECT_EQ(show(call(s, u"order", {num(1), num(2)})), "(2, 1, )");
}

// An explicit void stands for an omitted value: it passes an optional or a
// keyword parameter of any type, and a required one only when that takes any.
TEST_F(Dispatch, ExplicitVoidPassesOnlyWhereAValueMayBeOmitted) {
  Value s = make(u"t_shape");
  EXPECT_EQ(show(call(s, u"describe", {Value()})), "any");
  // The void lands on a, a required integer, so the call is refused although b could have taken
  // it.
  EXPECT_EQ(failure_of([&] { call(s, u"opt", {Value()}); }),
            "-9948: No method t_shape->opt that accepts (void)");
  EXPECT_EQ(failure_of([&] { call(s, u"order", {Value()}); }),
            "-9948: No method t_shape->order that accepts (void)");
  EXPECT_EQ(show(call(s, u"order", {num(1), Value()})), "(, 1, )") << "the required parameter binds first";
  EXPECT_EQ(show(call(s, u"opt", {num(1), Value()})), "(1, , )");
  EXPECT_EQ(show(call(s, u"kw", {Arg(t(u"size"), Value()), Arg(t(u"name"), Value())})), "(, , )");
}

TEST_F(Dispatch, KeywordsBindByNameWithoutCase) {
  Value s = make(u"t_shape");
  // The keywords come in the opposite order to the declaration, yet the result lists Size before
  // name.
  EXPECT_EQ(show(call(s, u"kw", {Arg(t(u"NAME"), text(u"n")), Arg(t(u"size"), num(3))})), "(3, n, )");
  EXPECT_EQ(show(call(s, u"kw")), "(, , )");
}

TEST_F(Dispatch, KeywordsWithoutAParameterArePositionalKeywordValues) {
  Value s = make(u"t_shape");
  // The parameter x takes any, so it can hold the keyword and its value together as one Keyword
  // value.
  Value bound = call(s, u"one", {Arg(t(u"other"), num(1))});
  ASSERT_TRUE(bound.as_list().items[0].is(Kind::Keyword));
  EXPECT_EQ(show(bound), "(-other=1, )");
  // The first two keyword values fill x and y, and the third goes to the rest list.
  EXPECT_EQ(show(call(s, u"two", {Arg(t(u"a"), text(u"x")), Arg(t(u"b"), num(2)), Arg(t(u"c"), num(3))})),
            "(-a=x, -b=2, (-c=3))")
      << "each keyword value made for a parameter stays in place while the next is made";
  // size binds its own parameter, name stays void, and what is left, day and 4, reaches the rest
  // list in call order.
  Value rest = call(s, u"kwrest", {Arg(t(u"size"), num(2)), Arg(t(u"day"), num(3)), num(4)});
  EXPECT_EQ(show(rest), "(2, , (-day=3, 4))");
  EXPECT_TRUE(rest.as_list().items[2].is(Kind::StaticArray)) << "a rest list is a static array";
  // kw has neither a positional parameter nor a rest list, so an unknown keyword has nowhere to
  // go.
  EXPECT_EQ(failure_of([&] { call(s, u"kw", {Arg(t(u"color"), num(1))}); }),
            "-9948: No method t_shape->kw that accepts (-color=integer)");
}

// The message names the type of the object called on, not the declaring type: opt and kw belong to
// t_shape but are reported as t_circle's.
TEST_F(Dispatch, NoMethodNamesTypeMethodAndArgumentTypes) {
  Value c = make(u"t_circle");
  struct Case {
    const char16_t* method;
    Args args;
    std::string failure;
  };
  const Case cases[] = {
      {u"zoneOffset=", {num(1)}, "-9948: No method t_circle->zoneOffset= that accepts (integer)"},
      {u"opt", {}, "-9948: No method t_circle->opt that accepts ()"},
      {u"opt", {text(u"x")}, "-9948: No method t_circle->opt that accepts (string)"},
      {u"opt",
       {num(1), num(2), num(3)},
       "-9948: No method t_circle->opt that accepts (integer, integer, integer)"},
      {u"kw", {Arg(t(u"size"), text(u"big"))}, "-9948: No method t_circle->kw that accepts (-size=string)"},
  };
  for (const Case& k : cases) EXPECT_EQ(failure_of([&] { call(c, k.method, k.args); }), k.failure);
}

// What counts is the owner of the calling method, not the type of self. A t_circle object calling
// through a method of t_circle is therefore refused the private method but allowed the protected
// one.
TEST_F(Dispatch, PrivateAndProtectedVisibility) {
  Value s = make(u"t_shape");
  Value c = make(u"t_circle");
  EXPECT_EQ(show(call(s, u"callSecret")), "secret");
  EXPECT_EQ(show(call(s, u"callFamily")), "family");
  EXPECT_EQ(show(call(c, u"callFamilyFromChild")), "family") << "protected reaches subtypes";
  EXPECT_EQ(failure_of([&] { call(s, u"secret"); }),
            "-9948: t_shape->secret is private: only methods of t_shape may call it");
  EXPECT_EQ(failure_of([&] { call(c, u"callSecretFromChild"); }),
            "-9948: t_shape->secret is private: only methods of t_shape may call it");
  EXPECT_EQ(failure_of([&] { call(s, u"family"); }),
            "-9948: t_shape->family is protected: only methods of t_shape and its subtypes may call it");
}

TEST_F(Dispatch, ARefusalCarriesTheCalleeAndTheMethodThatHid) {
  const TypeInfo* shape = find_type(t(u"t_shape"));
  const TypeInfo* circle = find_type(t(u"t_circle"));
  Value c = make(u"t_circle");
  // The string in the first place fails the integer parameter, and t_circle has no opt of its own,
  // so the callee's type is that of the object rather than of the declaring type.
  auto opt = refusal_of([&] { call(c, u"opt", {text(u"x"), Arg(t(u"size"), num(1))}); });
  ASSERT_TRUE(opt);
  EXPECT_EQ(opt->code(), code::kNoMethod);
  EXPECT_EQ(opt->callee().type, circle);
  EXPECT_EQ(opt->callee().name, t(u"opt"));
  EXPECT_EQ(opt->callee().label(), u"t_circle->opt");
  ASSERT_EQ(opt->callee().args.size(), 2u);
  EXPECT_EQ(opt->callee().args[0].keyword, nullptr);
  EXPECT_EQ(opt->callee().args[0].type, t(u"string"));
  EXPECT_EQ(opt->callee().args[1].keyword, t(u"size"));
  EXPECT_EQ(opt->callee().args[1].type, t(u"integer"));
  EXPECT_EQ(opt->hidden(), nullptr) << "no method accepted the arguments";

  // A reference into opt, which must stay alive for the checks below. A callee matches on type,
  // name, and the keyword and type of its arguments in order, as the changes made one at a time
  // show.
  const Callee& callee = opt->callee();
  EXPECT_TRUE(callee.is(circle, t(u"opt"), {text(u"y"), Arg(t(u"size"), num(2))}))
      << "other values, same types";
  EXPECT_FALSE(callee.is(shape, t(u"opt"), {text(u"y"), Arg(t(u"size"), num(2))}));
  EXPECT_FALSE(callee.is(circle, t(u"one"), {text(u"y"), Arg(t(u"size"), num(2))}));
  EXPECT_FALSE(callee.is(circle, t(u"opt"), {text(u"y"), num(2)})) << "positional where a keyword was";
  EXPECT_FALSE(callee.is(circle, t(u"opt"), {num(1), Arg(t(u"size"), num(2))}));
  EXPECT_FALSE(callee.is(circle, t(u"opt"), {text(u"y")}));
  EXPECT_FALSE(callee.is(nullptr, t(u"opt"), {text(u"y"), Arg(t(u"size"), num(2))})) << "a free call";

  // The outer call is allowed; the refusal comes from the call of secret in its body and travels
  // out unchanged.
  auto secret = refusal_of([&] { call(c, u"callSecretFromChild"); });
  ASSERT_TRUE(secret);
  EXPECT_EQ(secret->callee().type, circle) << "the call made inside, on the circle";
  EXPECT_EQ(secret->callee().name, t(u"secret"));
  ASSERT_NE(secret->hidden(), nullptr);
  // The hidden method tells who declared it, while the callee above tells which object was called:
  // t_shape against t_circle.
  EXPECT_EQ(secret->hidden()->owner, shape);
  EXPECT_EQ(secret->hidden()->visibility, kPrivate);

  // A free call has no object, so its callee carries a null type and its label is the bare name.
  auto free = refusal_of([&] { in.call_free(t(u"t_circle"), {Value::decimal(1)}); });
  ASSERT_TRUE(free);
  EXPECT_EQ(free->callee().type, nullptr);
  EXPECT_EQ(free->callee().label(), u"t_circle");
  EXPECT_TRUE(free->callee().is(nullptr, t(u"t_circle"), {Value::decimal(2)}));
}

TEST_F(Dispatch, ChainMethodsAreWhatAMemberCallSearchesInItsOrder) {
  const TypeInfo* shape = find_type(t(u"t_shape"));
  const TypeInfo* circle = find_type(t(u"t_circle"));
  const TypeInfo* any = find_type(t(u"any"));
  // Writes each method as its owner with the type of its first parameter, enough to tell the
  // overloads apart.
  auto shown = [](const std::vector<const MethodInfo*>& methods) {
    std::vector<std::string> out;
    for (const MethodInfo* m : methods)
      out.push_back(utf8(m->owner->name->name()) + "(" +
                    (m->params.empty() ? "" : utf8(m->params[0].type->name())) + ")");
    return out;
  };
  using Shown = std::vector<std::string>;
  EXPECT_EQ(shown(chain_methods(circle, t(u"describe"))),
            (Shown{"t_circle(string)", "t_shape(integer)", "t_shape(string)", "t_shape(any)"}));
  EXPECT_EQ(shown(chain_methods(circle, t(u"isa"))), (Shown{"any(tag)", "any(string)"}));
  // Without a type, just the methods of any remain.
  EXPECT_EQ(shown(chain_methods(nullptr, t(u"isa"))), (Shown{"any(tag)", "any(string)"}));
  EXPECT_TRUE(chain_methods(circle, t(u"t_nothing_of_this_name")).empty());

  // Builds the expected chain from the types' own lists: circle, then shape, then any. The
  // elements are pointers, so the comparison asks for the very same methods in the same order.
  std::vector<const MethodInfo*> everything = circle->methods;
  everything.insert(everything.end(), shape->methods.begin(), shape->methods.end());
  everything.insert(everything.end(), any->methods.begin(), any->methods.end());
  EXPECT_EQ(chain_methods(circle), everything);
  EXPECT_EQ(chain_methods(nullptr), any->methods);
}

TEST_F(Dispatch, PositionalParameterIsTheOneAPositionalArgumentBinds) {
  const TypeInfo* shape = find_type(t(u"t_shape"));
  const MethodInfo& order = *chain_methods(shape, t(u"order")).at(0);  // (a optional, b required)
  // Takes the position of an argument and gives an index into the declared parameters: argument 0
  // goes to b at index 1, argument 1 to a at index 0, and a third has no parameter.
  EXPECT_EQ(positional_parameter(order, 0), 1u);
  EXPECT_EQ(positional_parameter(order, 1), 0u);
  EXPECT_EQ(positional_parameter(order, 2), std::nullopt);
  const MethodInfo& kwrest = *chain_methods(shape, t(u"kwrest")).at(0);  // keywords and a rest list
  // A positional argument to kwrest goes to the rest list, which is not a parameter, so there is
  // no index to give.
  EXPECT_EQ(positional_parameter(kwrest, 0), std::nullopt);
}

TEST_F(Dispatch, DeclaredReturnTypeIsChecked) {
  Value s = make(u"t_shape");
  EXPECT_EQ(failure_of([&] { call(s, u"wrongReturn"); }),
            "-1: Type constraint violation: the variable can only hold type t_shape");
  EXPECT_EQ(call(make(u"t_circle"), u"rightReturn").kind(), Kind::Object) << "a subtype satisfies the type";
}

TEST_F(Dispatch, FreeCallsCreateThroughOnCreateThenFallBackToFreeMethods) {
  // onCreate accepts the integer, and circle_create stores it; what comes back is the object, not
  // the creator's text.
  Value made = in.call_free(t(u"t_circle"), {num(5)});
  ASSERT_TRUE(made.is(Kind::Object));
  EXPECT_EQ(made.as_object().type()->name, t(u"t_circle"));
  EXPECT_EQ(show(call(made, u"'radius'")), "5");
  // onCreate wants an integer, so the string falls through to the free method of the same name.
  // The decimal below fits neither.
  EXPECT_EQ(show(in.call_free(t(u"t_circle"), {text(u"x")})), "free x");
  EXPECT_EQ(failure_of([&] { in.call_free(t(u"t_circle"), {Value::decimal(1)}); }),
            "-9948: No method t_circle that accepts (decimal)");
  EXPECT_EQ(failure_of([&] { in.call_free(t(u"t_nothing_of_this_name"), {}); }),
            "-9948: No method t_nothing_of_this_name that accepts ()");
}

TEST_F(Dispatch, DataMembersStartVoidAndHaveAccessors) {
  Value c = make(u"t_circle");
  EXPECT_TRUE(call(c, u"'radius'").is_void());
  // The setter returns void, and its quoted name matches without case like other method names.
  EXPECT_TRUE(call(c, u"'RADIUS'=", {num(2)}).is_void());
  EXPECT_EQ(show(call(c, u"'radius'")), "2");
}

TEST_F(Dispatch, DepthLimitFailsInsteadOfOverflowingTheStack) {
  Value s = make(u"t_shape");
  std::string failure = failure_of([&] { call(s, u"recurse"); });
  // Searching backwards from position 0 is a prefix test, so the rest of the message may vary.
  EXPECT_EQ(failure.rfind("-9900: Calls nested too deeply", 0), 0u) << failure;
  EXPECT_EQ(in.current_frame(), nullptr) << "every frame was popped while unwinding";
  // The same interpreter takes new calls after the failure, so the depth count was unwound as
  // well.
  EXPECT_EQ(show(call(s, u"area")), "shape area");
}

TEST_F(Dispatch, FramesTrackTheRunningMethods) {
  EXPECT_EQ(in.current_frame(), nullptr);
  // Static because the body is a lambda used as a plain function pointer: it can't capture, but it
  // may use static locals.
  static const Frame* seen = nullptr;
  static const MethodRecord peek = rec(u"t_shape", u"peek", [](Interp& state, Frame& f) {
    seen = state.current_frame();
    EXPECT_EQ(seen, &f);
    return Value();
  });
  ASSERT_TRUE(prim_register_compiled_method2(nullptr, &peek, nullptr).ok());
  call(make(u"t_shape"), u"peek");
  // The frame's call has returned by now, so the pointer is just tested for null and not followed.
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(in.current_frame(), nullptr);
}

}  // namespace
}  // namespace tivok9
