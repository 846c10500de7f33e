// The module as the host sees it: its exported symbols and records read
// with dlopen/dlsym, and what loading it leaves in the registry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tivok9/runtime.h"

namespace {

using tivok9::MethodInfo;
using tivok9::MethodRecord;

// Records use null for an absent string, and building a std::u16string from null is undefined. The
// marker also keeps absent and empty apart: null gives "<null>", u"" gives "".
std::u16string text(const char16_t* s) { return s ? std::u16string(s) : u"<null>"; }

// Opened on first use and not closed here, so pointers to its records stay usable in later tests.
// RTLD_LOCAL keeps its symbols out of the global scope, hence every lookup goes through this
// handle. It is null when the open fails.
void* module_handle() {
  static void* handle = dlopen(TIVOK9_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// The cast is unchecked: T must be the type the module defined under that symbol. A missing symbol
// gives null, so callers assert on the result before they read it.
template <typename T>
const T* exported(const char* symbol) {
  return static_cast<const T*>(dlsym(module_handle(), symbol));
}

const MethodRecord* method_record(const char* symbol) { return exported<MethodRecord>(symbol); }

// The module registered once a process, whichever test gets there first.
const tivok9::TypeInfo& loaded_date_type() {
  // The static runs the lambda once. It looks for the type before loading, as a second load would
  // register the same names again. EXPECT is used because ASSERT returns without a value, which a
  // lambda returning a pointer does not allow. A failed load stays null, so each later caller
  // throws below instead of trying again.
  static const tivok9::TypeInfo* type = [] {
    if (const auto* known = tivok9::find_type(tivok9::intern(u"date"))) return known;
    tivok9::Interp in;
    tivok9::Status status = tivok9::load_module(in, TIVOK9_MODULE_PATH);
    EXPECT_TRUE(status.ok()) << tivok9::utf8(status.message);
    return tivok9::find_type(tivok9::intern(u"date"));
  }();
  if (!type) throw std::runtime_error("the date module did not register its type");
  return *type;
}

// The records a type's methods were registered from, in registration order
// (the host's own accessors of the data members have none).
std::vector<const MethodRecord*> registered_records(const tivok9::TypeInfo& type) {
  std::vector<const MethodRecord*> records;
  for (const MethodInfo* m : type.methods)
    if (m->record) records.push_back(m->record);
  return records;
}

// Gives records.size() when the record is not registered. That also covers a null from a symbol
// that did not resolve, since registered_records keeps no null.
size_t position_of(const std::vector<const MethodRecord*>& records, const MethodRecord* record) {
  return static_cast<size_t>(std::find(records.begin(), records.end(), record) - records.begin());
}

TEST(ModuleExports, EntryPointsAndRecordsResolve) {
  ASSERT_NE(module_handle(), nullptr) << dlerror();
  // Most of these names contain dots, so no C++ declaration could refer to them and only a lookup
  // by string reaches them.
  for (const char* symbol : {"tivok9_module_init", "tivok9_get_run_func", "type.date",
                             "trait.$$trait.date", "method.date.oncreate", "method.date.oncreate86",
                             "method.date..a.", "method.date..a.229", "method.date..s.",
                             "method.date.year.e.", "method.date.timezone.e.", "method.date"})
    EXPECT_NE(dlsym(module_handle(), symbol), nullptr) << symbol;
}

TEST(ModuleExports, TraitRecord) {
  const auto* trait = exported<tivok9::TraitRecord>("trait.$$trait.date");
  ASSERT_NE(trait, nullptr);
  EXPECT_EQ(text(trait->name), u"$$trait.date");
  // The imports are a list ended by a null pointer: one name, then the end.
  ASSERT_NE(trait->imports, nullptr);
  EXPECT_EQ(text(trait->imports[0]), u"trait_serializable");
  EXPECT_EQ(trait->imports[1], nullptr);
}

TEST(ModuleExports, TypeRecordWithItsTwoDataMembers) {
  const auto* type = exported<tivok9::TypeRecord>("type.date");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(text(type->name), u"date");
  EXPECT_EQ(text(type->parent), u"ucal");
  EXPECT_EQ(text(type->trait), u"$$trait.date");
  // The number of data members sits from bit 16 up, so two members give 0x20000, and the low 16
  // bits must be zero.
  EXPECT_EQ(type->counts, uintptr_t{2} << 16);
  EXPECT_EQ(type->reserved, 0u);
  ASSERT_NE(type->members, nullptr);
  const char16_t* expected_names[] = {u"clear", u"format"};
  for (size_t i = 0; i < 2; ++i) {
    const tivok9::MemberEntry& member = type->members[i];
    EXPECT_EQ(text(member.name), expected_names[i]);
    // The OR of the three words is zero only if each of them is zero.
    EXPECT_EQ(member.word1 | member.word2 | member.word3, 0u) << "member " << i;
  }
}

// One line a record: symbol, owner, name, rest, declared return, parameter
// count, visibility, first parameter as "name type kind".
struct MethodRecordCase {
  const char* symbol;
  const char16_t* owner;
  const char16_t* name;
  const char16_t* rest;
  const char16_t* returns;
  uintptr_t param_count;
  tivok9::Visibility visibility;
  std::u16string first_param;
};

TEST(ModuleExports, MethodRecords) {
  using tivok9::kPrivate;
  using tivok9::kProtected;
  using tivok9::kPublic;
  // The symbol is the lower-case name with operator characters spelled out: `+` is ".a.", `-` is
  // ".s." and the `=` of a setter is ".e.". Further overloads end in a number, as oncreate86 does.
  // The rows cover all three visibilities, methods with and without a rest parameter or declared
  // return, and a free method, whose owner is null.
  const MethodRecordCase cases[] = {
      {"method.date.oncreate", u"date", u"onCreate", nullptr, nullptr, 8, kPublic, u"year any 3"},
      {"method.date.oncreate86", u"date", u"onCreate", nullptr, nullptr, 3, kPublic, u"date string 0"},
      {"method.date..a.", u"date", u"+", nullptr, nullptr, 1, kPublic, u"when integer 0"},
      {"method.date..a.229", u"date", u"+", nullptr, u"date", 1, kPublic, u"when duration 0"},
      {"method.date..s.", u"date", u"-", nullptr, nullptr, 1, kPublic, u"when date 0"},
      {"method.date.year.e.", u"date", u"year=", nullptr, nullptr, 1, kPublic, u"rhs any 0"},
      {"method.date.format183", u"date", u"format", nullptr, nullptr, 2, kPublic, u"format string 1"},
      {"method.date.difference", u"date", u"difference", u"rest", nullptr, 1, kPublic, u"when any 0"},
      {"method.date.add", u"date", u"add", u"rest", nullptr, 0, kPublic, u""},
      {"method.date.pdifference", u"date", u"pDifference", nullptr, nullptr, 2, kProtected, u"value decimal 0"},
      {"method.date.getfield453", u"date", u"getfield", nullptr, nullptr, 1, kPrivate, u"field string 0"},
      {"method.date", nullptr, u"date", nullptr, u"date", 1, kPublic, u"n null 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const MethodRecord* record = method_record(c.symbol);
    ASSERT_NE(record, nullptr);
    // Both sides go through text(), so an expected nullptr matches an absent string and not an
    // empty one.
    EXPECT_EQ(text(record->owner), text(c.owner));
    EXPECT_EQ(text(record->name), text(c.name));
    EXPECT_EQ(text(record->rest), text(c.rest));
    EXPECT_EQ(text(record->returns), text(c.returns));
    EXPECT_NE(record->entry, nullptr);
    // The rest parameter is not part of the count: `add` takes only a rest and has count 0,
    // `difference` has one parameter besides its rest and count 1.
    EXPECT_EQ(record->flags, tivok9::method_flags(c.param_count, c.visibility));
    EXPECT_EQ(record->reserved, 0u);
    // Without counted parameters the record holds a null pointer, not an empty array, so there is
    // no first entry to read.
    if (c.param_count == 0) {
      EXPECT_EQ(record->params, nullptr);
      continue;
    }
    ASSERT_NE(record->params, nullptr);
    const tivok9::ParamEntry& p = record->params[0];
    std::u16string kind = tivok9::utf16(std::to_string(p.kind));
    EXPECT_EQ(text(p.name) + u" " + text(p.type) + u" " + kind, c.first_param);
  }
}

TEST(ModuleLoading, RegistersTheTypeUnderUcalWithItsMembersAndTrait) {
  const tivok9::TypeInfo& type = loaded_date_type();
  ASSERT_NE(type.parent, nullptr);
  EXPECT_EQ(type.parent->name, tivok9::intern(u"ucal"));
  // Tags are interned, so the same spelling gives equal tags and the lists can be searched by tag
  // instead of by text.
  auto has = [](const std::vector<tivok9::Tag>& tags, const char16_t* name) {
    return std::find(tags.begin(), tags.end(), tivok9::intern(name)) != tags.end();
  };
  EXPECT_TRUE(has(type.members, u"clear"));
  EXPECT_TRUE(has(type.members, u"format"));
  EXPECT_TRUE(has(type.traits, u"$$trait.date"));
  // The type's record names only $$trait.date. This second trait reaches the type through the
  // imports of the first.
  EXPECT_TRUE(has(type.traits, u"trait_serializable"));
  EXPECT_NE(tivok9::find_trait(tivok9::intern(u"$$trait.date")), nullptr);
}

TEST(ModuleLoading, MethodsAreRegisteredInTableOrder) {
  const auto records = registered_records(loaded_date_type());
  // 100 methods of the type; the 101st row is the free method `date`.
  ASSERT_EQ(records.size(), 100u);
  // A sample of the table, not all of it: the positions must rise strictly from one entry to the
  // next, but other methods may stand between them.
  const char* expected_order[] = {
      "method.date.oncreate",    "method.date.oncreate86",  "method.date.oncreate92",
      "method.date.oncreate98",  "method.date.oncreate104", "method.date.format",
      "method.date.format180",   "method.date.format183",   "method.date..a.",
      "method.date..a.229",      "method.date..s.",         "method.date.month.e.",
      "method.date.month",       "method.date.zoneoffset",  "method.date.dstoffset",
      "method.date.pdifference", "method.date.getfield",    "method.date.getfield433",
      "method.date.getfield453"};
  size_t previous = 0;
  for (size_t i = 0; i < std::size(expected_order); ++i) {
    SCOPED_TRACE(expected_order[i]);
    size_t position = position_of(records, method_record(expected_order[i]));
    // An unregistered record has position size() and would pass the order check, so it is ruled
    // out first.
    ASSERT_LT(position, records.size());
    if (i > 0) {
      EXPECT_GT(position, previous);
    }
    previous = position;
  }
  // Fixes both ends, which the rising positions alone would leave open.
  EXPECT_EQ(records.front(), method_record("method.date.oncreate"));
  EXPECT_EQ(records.back(), method_record("method.date.getfield453"));

  // The free method is kept under its name and not in the type's method list, which is why the
  // list has 100 entries for 101 rows.
  const auto& free_dates = tivok9::free_methods(tivok9::intern(u"date"));
  ASSERT_EQ(free_dates.size(), 1u);
  EXPECT_EQ(free_dates[0]->record, method_record("method.date"));
}

// The host refuses a second trait of the same name, so a second run of the
// module's run function fails at its trait step: it must hand that failure
// on and register no method a second time.
TEST(ModuleLoading, RunStopsAtTheFirstFailedRegistration) {
  // Makes sure the first, successful run has happened, whichever test comes first. Only then is
  // the run below a second one.
  const tivok9::TypeInfo& type = loaded_date_type();
  const size_t methods_before = registered_records(type).size();
  auto get_run_func = reinterpret_cast<tivok9::GetRunFuncFn>(dlsym(module_handle(), "tivok9_get_run_func"));
  ASSERT_NE(get_run_func, nullptr);
  tivok9::MethodFn run = get_run_func();
  tivok9::Interp in;
  tivok9::Frame frame;
  try {
    run(in, frame);
    // Reached only when run() does not throw. Without it a successful second run would skip the
    // checks in the handler.
    ADD_FAILURE() << "a second run registered everything again";
  } catch (const tivok9::Failure& failure) {
    EXPECT_EQ(failure.code(), tivok9::code::kLoad);
    EXPECT_NE(failure.message().find(u"$$trait.date"), std::u16string::npos) << failure.what();
  }
  // Unchanged counts show that the run ended at the trait and did not go on to the method rows.
  EXPECT_EQ(registered_records(type).size(), methods_before);
  EXPECT_EQ(tivok9::free_methods(tivok9::intern(u"date")).size(), 1u);
}

// A copy of the module in which row 41 (`month`) names a parameter type the
// host does not know: "Boolean", which only that record uses, becomes
// "Nothing". Returns the copy's path.
std::string copy_with_invalid_month_record() {
  std::ifstream original(TIVOK9_MODULE_PATH, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(original), {}};
  auto utf16_bytes = [](std::u16string_view s) {
    return std::string(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(char16_t));
  };
  // The length 8 takes in the terminating NUL after the seven letters, so a longer string that
  // merely begins with "Boolean" does not match. Both names have 16 bytes, so the replacement
  // moves nothing else in the file and its offsets stay valid.
  const std::string from = utf16_bytes(std::u16string_view(u"Boolean", 8));
  const std::string to = utf16_bytes(std::u16string_view(u"Nothing", 8));
  // A char16_t string starts at an even offset. A match at an odd one would straddle two
  // characters and is left alone.
  for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
    if (at % 2 == 0) bytes.replace(at, to.size(), to);
  char path[] = "/tmp/date_invalid_XXXXXX.so";
  // The 3 is the length of ".so", which mkstemps keeps while it fills in the six X's. It writes
  // the name into path, so path has to be an array and not a pointer to a literal.
  int fd = mkstemps(path, 3);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write the module copy");
  close(fd);
  return path;
}

// Loads the invalid copy into this (fresh) process and exits 0 when the run
// failed at row 41 with rows 1 to 40 registered and nothing after them.
[[noreturn]] void run_invalid_copy_and_exit() {
  std::string path = copy_with_invalid_month_record();
  void* copy = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // The mapping keeps the file's contents alive after its name is gone, so the copy can be removed
  // at once. No exit below then has to clean up, and a failed dlopen leaves no file behind either.
  unlink(path.c_str());
  if (!copy) {
    std::cerr << dlerror() << std::endl;
    // The exit code tells the outcomes apart: 2 the copy did not load, 3 the run succeeded, 1 it
    // failed with other registrations than expected, 0 as expected. _Exit ends the process without
    // running static destructors or exit handlers.
    std::_Exit(2);
  }
  // Calls the two entry points by hand, init first, instead of going through load_module, so the
  // Failure thrown by the run can be caught here.
  auto init = reinterpret_cast<tivok9::ModuleInitFn>(dlsym(copy, "tivok9_module_init"));
  auto get_run_func = reinterpret_cast<tivok9::GetRunFuncFn>(dlsym(copy, "tivok9_get_run_func"));
  init();
  tivok9::Interp in;
  tivok9::Frame frame;
  try {
    get_run_func()(in, frame);
    std::cerr << "the run succeeded" << std::endl;
    std::_Exit(3);
  } catch (const tivok9::Failure& failure) {
    std::cerr << "run failed: " << failure.what() << std::endl;
  }
  const auto* type = tivok9::find_type(tivok9::intern(u"date"));
  // If the run failed before the type was registered there is no type to ask. The empty list then
  // leads to exit code 1 instead of a null dereference.
  const auto records = type ? registered_records(*type) : std::vector<const MethodRecord*>{};
  std::cerr << "registered " << records.size() << " methods" << std::endl;
  // Row 40 is the setter `month=`, the row just before `month`. Its record is looked up in the
  // copy, as records are compared by address. The free method is row 101, so it must be absent.
  bool stopped_at_row_41 = records.size() == 40 &&
                           records.back() == dlsym(copy, "method.date.month.e.") &&
                           tivok9::free_methods(tivok9::intern(u"date")).empty();
  std::_Exit(stopped_at_row_41 ? 0 : 1);
}

// Rows 1 to 40 stay registered, the run hands on the failure of row 41, and
// nothing after it is registered. Runs in a freshly started copy of this
// program, so that the real module is not loaded there.
TEST(ModuleLoadingDeathTest, RunStopsAtTheRowWhoseRegistrationFails) {
  // The default style only forks, and the child would inherit whatever earlier tests had
  // registered. "threadsafe" starts the program anew and runs just this test in it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is matched against the child's stderr. "Nothing" in the message shows that the run
  // failed over the replaced type name and not for some other reason.
  EXPECT_EXIT(run_invalid_copy_and_exit(), testing::ExitedWithCode(0),
              "run failed: .*Nothing.*\n.*registered 40 methods");
}

}  // namespace
