/*
 * Runs a program as a child process in a pinned environment and a given directory, and returns its
 * output with the signal that ended it. The environment is set in this process first, since the
 * child is started with a copy of it. Both output streams go into one pipe, which keeps the order
 * written, and the pipe is drained before the child is waited for, so a full pipe cannot leave
 * both sides stuck.
 */
#include "pinned_shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace script_runner {
namespace {

// 2008-03-31 14:05:09.250 in Los Angeles.
constexpr const char* kNow = "1206997509250";

void pin_environment() {
  setenv("TIVOK9_NOW", kNow, 1);
  setenv("TZ", "America/Los_Angeles", 1);
  setenv("LANG", "en_US.UTF-8", 1);
  // LC_ALL and LC_TIME would take precedence over LANG, so values inherited from the caller must
  // go.
  unsetenv("LC_ALL");
  unsetenv("LC_TIME");
}

// Takes an error number directly, because the posix_spawn functions return it instead of setting
// errno.
void check(int status, const char* what) {
  if (status != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(status));
}

}  // namespace

Run run_pinned(const std::vector<std::string>& argv, const std::filesystem::path& directory) {
  pin_environment();
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) check(errno, "pipe");

  posix_spawn_file_actions_t actions;
  check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  check(posix_spawn_file_actions_addchdir_np(&actions, directory.c_str()),
        "posix_spawn_file_actions_addchdir_np");

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // The argument array must end with a null pointer.
  args.push_back(nullptr);
  pid_t child;
  int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end open, the read loop would never see the end of the
  // output.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    check(spawned, args[0]);
  }

  Run run{};
  char buffer[65536];
  // Zero bytes mean the end of the output; an interrupted read is tried again.
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
    if (got > 0)
      run.output.append(buffer, static_cast<size_t>(got));
    else if (errno != EINTR)
      break;
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Zero stands for a normal exit, whatever its status.
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

}  // namespace script_runner
