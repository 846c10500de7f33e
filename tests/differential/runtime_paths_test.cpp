// The runtime's own caches: what an interpreter remembers of the registry
// must follow every registration made after it looked, and each thread's
// copy of the default locale must follow every change of it.
#include <thread>

#include "differential.h"

namespace tivok9::differential_test {
namespace {

// Each body returns its own string, so the result of a call shows which registration it reached.
Value says(std::u16string s) { return Value::string(std::move(s)); }
Value base_pick(Interp&, Frame&) { return says(u"base"); }
Value derived_pick(Interp&, Frame&) { return says(u"derived"); }
Value free_late(Interp&, Frame&) { return says(u"late"); }
Value made(Interp&, Frame&) { return Value(); }

// A null owner registers a free function, as kFreeLate does; otherwise the method belongs to the
// named type.
constexpr MethodRecord rec(const char16_t* owner, const char16_t* name, MethodFn fn) {
  return {owner, name, nullptr, nullptr, fn, method_flags(0, kPublic), nullptr, 0};
}

const TypeRecord kBase = {u"t_perf_base", nullptr, nullptr, 0, nullptr, 0};
// The second name is the parent, so until kDerivedPick is registered, `pick` on this type resolves
// to base_pick.
const TypeRecord kDerived = {u"t_perf_derived", u"t_perf_base", nullptr, 0, nullptr, 0};
const TypeRecord kMadeLate = {u"t_perf_late", nullptr, nullptr, 0, nullptr, 0};
const MethodRecord kBasePick = rec(u"t_perf_base", u"pick", base_pick);
const MethodRecord kDerivedPick = rec(u"t_perf_derived", u"pick", derived_pick);
const MethodRecord kFreeLate = rec(nullptr, u"t_perf_free", free_late);
const MethodRecord kMadeLateCreate = rec(u"t_perf_late", u"onCreate", made);

// A failed ASSERT_TRUE returns from this helper only, so the calling test goes on to its next
// line.
void require(const Status& s) { ASSERT_TRUE(s.ok()) << utf8(s.message); }

TEST(RuntimePaths, RememberedLookupsFollowLaterRegistrations) {
  engine::set_fast_paths_enabled(true);
  Interp in;
  require(prim_register_compiled_type2(&in, &kBase, u""));
  require(prim_register_compiled_type2(&in, &kDerived, u""));
  require(prim_register_compiled_method2(&in, &kBasePick, u""));
  Value derived;
  require(prim_ascopy_name(&in, intern(u"t_perf_derived"), &derived));
  // Repeated so that later calls can meet what the first remembered; the override registered next
  // must then displace an answer already in use.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(in.call_member(derived, intern(u"pick"), {}).as_string(), u"base");
  require(prim_register_compiled_method2(&in, &kDerivedPick, u""));
  EXPECT_EQ(in.call_member(derived, intern(u"pick"), {}).as_string(), u"derived");

  // The failing call comes first on purpose: a remembered miss must also give way once the name is
  // registered.
  EXPECT_THROW(in.call_free(intern(u"t_perf_free"), {}), Failure);
  require(prim_register_compiled_method2(&in, &kFreeLate, u""));
  EXPECT_EQ(in.call_free(intern(u"t_perf_free"), {}).as_string(), u"late");

  EXPECT_THROW(in.call_free(intern(u"t_perf_late"), {}), Failure);  // no type of that name yet
  require(prim_register_compiled_type2(&in, &kMadeLate, u""));
  require(prim_register_compiled_method2(&in, &kMadeLateCreate, u""));
  // The same call by name that threw above now makes an object, so the check is on its type.
  EXPECT_EQ(type_of(in.call_free(intern(u"t_perf_late"), {}))->name, intern(u"t_perf_late"));
}

TEST(RuntimePaths, EveryThreadSeesTheDefaultLocaleAsSet) {
  auto on_other_thread = [] {
    std::string id;
    // The join comes before the read of id, so the two threads never touch it at once; each call
    // starts a new thread.
    std::thread([&] { id = locale_default().as_locale().id; }).join();
    return id;
  };
  for (bool fast : {false, true}) {
    engine::set_fast_paths_enabled(fast);
    // Reading before the change gives this thread a value that set_default_locale must then
    // replace.
    EXPECT_EQ(locale_default().as_locale().id, "en_US");
    set_default_locale("de_DE");
    EXPECT_EQ(locale_default().as_locale().id, "de_DE");
    EXPECT_EQ(on_other_thread(), "de_DE");
    // Also restores the en_US that the next pass expects at its start.
    set_default_locale("en_US");
    EXPECT_EQ(locale_default().as_locale().id, "en_US");
    EXPECT_EQ(on_other_thread(), "en_US");
  }
  engine::set_fast_paths_enabled(true);
}

}  // namespace
}  // namespace tivok9::differential_test
