// What the tests that run the shell as a process share: substring checks,
// argument vectors for spawning it, and temporary files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Substring checks that show both texts when they fail.
#define EXPECT_HAS(text, part) EXPECT_PRED_FORMAT2(testing::IsSubstring, part, text)
#define EXPECT_LACKS(text, part) EXPECT_PRED_FORMAT2(testing::IsNotSubstring, part, text)

// strings -> the null-terminated pointer array that exec and spawn take.
inline std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// A file in the temporary directory, removed with the object.
class TempFile {
 public:
  // A path with no file behind it yet, for the shell to make.
  struct Absent {};

  explicit TempFile(const std::string& content = {}) : path_(reserved()) {
    std::ofstream(path_, std::ios::binary) << content;
  }
  explicit TempFile(Absent) : path_(reserved()) { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { std::remove(path_.c_str()); }

  const std::string& path() const { return path_; }
  std::string read() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static std::string reserved() {
    char name[] = "/tmp/tivok9_test_XXXXXX";
    ::close(mkstemp(name));
    return name;
  }

  std::string path_;
};
