// Loading modules: every failure becomes a Status naming the path.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

bool starts_with(const Status& s, const std::string& prefix) { return s.message.starts_with(utf16(prefix)); }
bool mentions(const Status& s, const char16_t* text) { return s.message.find(text) != std::u16string::npos; }

TEST(Loader, MissingFile) {
  Interp in;
  Status s = load_module(in, "/nonexistent/t_module.so");
  EXPECT_EQ(s.code, code::kLoad);
  EXPECT_TRUE(starts_with(s, "Cannot load module /nonexistent/t_module.so: ")) << utf8(s.message);
}

TEST(Loader, FileThatIsNotASharedObject) {
  std::string path = testing::TempDir() + "t_not_a_module.so";
  std::ofstream(path) << "not an ELF file\n";
  Interp in;
  Status s = load_module(in, path);
  EXPECT_EQ(s.code, code::kLoad);
  EXPECT_TRUE(starts_with(s, "Cannot load module " + path + ": ")) << utf8(s.message);
  std::remove(path.c_str());
}

TEST(Loader, LibraryWithoutTheEntryPoints) {
  Interp in;
  Status s = load_module(in, "libm.so.6");
  EXPECT_EQ(s.code, code::kLoad);
  EXPECT_EQ(s.message, u"Cannot load module libm.so.6: it lacks the entry point tivok9_module_init");
}

// The date module: its run function's failures come back with the path in
// front. A second load always fails, since its trait is registered already.
TEST(Loader, RunFunctionFailuresNameThePath) {
  const std::string path = TIVOK9_MODULE_PATH;
  Interp in;
  Status first = load_module(in, path);
  if (find_type(intern(u"ucal"))) {
    ASSERT_TRUE(first.ok()) << utf8(first.message);
    const TypeInfo* date = find_type(intern(u"date"));
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(type_satisfies(date, intern(u"trait_serializable")));
    EXPECT_EQ(date->members.size(), 2u);
  } else {
    EXPECT_TRUE(starts_with(first, path + ": ")) << utf8(first.message);
    EXPECT_TRUE(mentions(first, u"ucal"));
  }
  Status second = load_module(in, path);
  EXPECT_FALSE(second.ok());
  EXPECT_TRUE(starts_with(second, path + ": ")) << utf8(second.message);
}

}  // namespace
}  // namespace tivok9
