// What the tests that run the shell as a process share: substring checks,
// argument vectors for spawning it, temporary files, and running it with
// the pinned environment.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline const std::vector<std::string> kPinnedEnvironment = {"TZ=America/Los_Angeles", "LANG=en_US.UTF-8",
                                                            "TIVOK9_NOW=1206997509250"};

// The pinned environment, each "NAME=value" of `changes` replacing NAME.
inline std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (const std::string& entry : kPinnedEnvironment) {
    std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& change : changes) replaced = replaced || change.starts_with(name);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

// Runs `program` (the shell unless told) with the arguments, standard input
// from `input`, and the pinned environment changed by `env_changes`.
inline Outcome run_program(const std::string& program, std::vector<std::string> args,
                           const std::string& input = {}, const std::vector<std::string>& env_changes = {}) {
  TempFile in(input), out, err;
  args.insert(args.begin(), program);
  std::vector<std::string> env = environment_with(env_changes);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in.path().c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.path().c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&files, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, pointers(args).data(), pointers(env).data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&files);
  outcome.out = out.read();
  outcome.err = err.read();
  return outcome;
}

inline Outcome run_shell(std::vector<std::string> args, const std::string& input = {},
                         const std::vector<std::string>& env_changes = {}) {
  return run_program(TIVOK9_SHELL_PATH, std::move(args), input, env_changes);
}
