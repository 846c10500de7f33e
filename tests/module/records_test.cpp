// The module as the host sees it: its exported symbols and records read
// with dlopen/dlsym, and what loading it leaves in the registry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tivok9/runtime.h"

namespace {

using tivok9::MethodInfo;
using tivok9::MethodRecord;

std::u16string text(const char16_t* s) { return s ? std::u16string(s) : u"<null>"; }

void* module_handle() {
  static void* handle = dlopen(TIVOK9_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

template <typename T>
const T* exported(const char* symbol) {
  return static_cast<const T*>(dlsym(module_handle(), symbol));
}

const MethodRecord* method_record(const char* symbol) { return exported<MethodRecord>(symbol); }

// The module registered once a process, whichever test gets there first.
const tivok9::TypeInfo& loaded_date_type() {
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

// Where a record sits among the type's methods, in registration order.
size_t registered_position(const MethodRecord* record) {
  const auto& methods = loaded_date_type().methods;
  auto it = std::find_if(methods.begin(), methods.end(),
                         [&](const MethodInfo* m) { return m->record == record; });
  return static_cast<size_t>(it - methods.begin());
}

TEST(ModuleExports, EntryPointsAndRecordsResolve) {
  ASSERT_NE(module_handle(), nullptr) << dlerror();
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
  EXPECT_EQ(type->counts, uintptr_t{2} << 16);
  EXPECT_EQ(type->reserved, 0u);
  ASSERT_NE(type->members, nullptr);
  const char16_t* expected_names[] = {u"clear", u"format"};
  for (size_t i = 0; i < 2; ++i) {
    const tivok9::MemberEntry& member = type->members[i];
    EXPECT_EQ(text(member.name), expected_names[i]);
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
    EXPECT_EQ(text(record->owner), text(c.owner));
    EXPECT_EQ(text(record->name), text(c.name));
    EXPECT_EQ(text(record->rest), text(c.rest));
    EXPECT_EQ(text(record->returns), text(c.returns));
    EXPECT_NE(record->entry, nullptr);
    EXPECT_EQ(record->flags, tivok9::method_flags(c.param_count, c.visibility));
    EXPECT_EQ(record->reserved, 0u);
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
  auto has = [](const std::vector<tivok9::Tag>& tags, const char16_t* name) {
    return std::find(tags.begin(), tags.end(), tivok9::intern(name)) != tags.end();
  };
  EXPECT_TRUE(has(type.members, u"clear"));
  EXPECT_TRUE(has(type.members, u"format"));
  EXPECT_TRUE(has(type.traits, u"$$trait.date"));
  EXPECT_TRUE(has(type.traits, u"trait_serializable"));
  EXPECT_NE(tivok9::find_trait(tivok9::intern(u"$$trait.date")), nullptr);
  EXPECT_NE(type.doc.find(u"Date is a type which represents a date/time."), std::u16string::npos);
}

TEST(ModuleLoading, MethodsAreRegisteredInTableOrder) {
  const tivok9::TypeInfo& type = loaded_date_type();
  // 100 methods of the type; the 101st row is the free method `date`.
  EXPECT_EQ(type.methods.size(), 100u);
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
    size_t position = registered_position(method_record(expected_order[i]));
    ASSERT_LT(position, type.methods.size());
    if (i > 0) EXPECT_GT(position, previous);
    previous = position;
  }
  EXPECT_EQ(registered_position(method_record("method.date.oncreate")), 0u);
  EXPECT_EQ(registered_position(method_record("method.date.getfield453")), 99u);

  const auto& free_dates = tivok9::free_methods(tivok9::intern(u"date"));
  ASSERT_EQ(free_dates.size(), 1u);
  EXPECT_EQ(free_dates[0]->record, method_record("method.date"));
}

TEST(ModuleLoading, MethodsCarryTheirRecordsSignatureAndDocumentation) {
  const tivok9::TypeInfo& type = loaded_date_type();
  const MethodInfo& first_string_create = *type.methods[1];
  EXPECT_EQ(first_string_create.entry, method_record("method.date.oncreate86")->entry);
  ASSERT_EQ(first_string_create.params.size(), 3u);
  EXPECT_EQ(first_string_create.params[1].name, tivok9::intern(u"format"));
  EXPECT_EQ(first_string_create.params[1].kind, tivok9::kKeyword);
  EXPECT_TRUE(first_string_create.doc.starts_with(u"/**!"));
  EXPECT_NE(first_string_create.doc.find(u"[Date] creates a new date type."), std::u16string::npos);
  // The named-part constructor is registered without documentation.
  EXPECT_TRUE(type.methods[0]->doc.empty());
  const MethodInfo& get_field = *type.methods[97];
  EXPECT_EQ(get_field.visibility, tivok9::kPrivate);
  EXPECT_EQ(type.methods[96]->visibility, tivok9::kProtected);
}

}  // namespace
