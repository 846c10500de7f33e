// A module file cut short is refused with a load error naming it; the loader
// must never map it, since touching the missing pages would end the process
// with SIGBUS.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tivok9/runtime.h"

namespace {

std::string module_bytes() {
  std::ifstream module(TIVOK9_MODULE_PATH, std::ios::binary);
  return {std::istreambuf_iterator<char>(module), {}};
}

// Every cut falls inside the headers or the loaded segments.
TEST(ModuleFile, CutShortIsALoadErrorNamingTheFile) {
  const std::string bytes = module_bytes();
  ASSERT_GT(bytes.size(), 200000u);
  const std::string path = testing::TempDir() + "date_cut_short.so";
  for (size_t length : {0, 10, 64, 1000, 4096, 65536, 200000}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(length));
    tivok9::Interp in;
    tivok9::Status loaded = tivok9::load_module(in, path);
    EXPECT_EQ(loaded.code, tivok9::code::kLoad) << length;
    EXPECT_TRUE(loaded.message.starts_with(u"Cannot load module " + tivok9::utf16(path) + u": "))
        << length << ": " << tivok9::utf8(loaded.message);
  }
  std::remove(path.c_str());
}

}  // namespace
