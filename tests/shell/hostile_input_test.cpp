// The shell under input and surroundings that a script's author did not
// plan for: standard input that keeps coming, scripts larger than memory,
// standard output that cannot be written, many failures at once. Each runs
// the shell as a child process, whose peak memory the kernel reports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "process_helpers.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // shadow memory makes address-space limits and peaks meaningless
#else
constexpr bool kSanitized = false;
#endif

struct Child {
  pid_t pid = -1;
  int input = -1;  // the write end of the child's standard input, when it is a pipe
};

struct Finished {
  int status = -1;
  long peak_kb = 0;
  std::string err;
};

struct Surroundings {
  std::string stdin_path = {};  // empty: a pipe the test writes to
  std::string stdout_path = "/dev/null";
  rlim_t address_space = RLIM_INFINITY;
};

TempFile& error_file() {
  static TempFile file;
  return file;
}

Child start(std::vector<std::string> args, const Surroundings& around) {
  args.insert(args.begin(), TIVOK9_SHELL_PATH);
  error_file();  // made before the fork, so the child only opens it
  int pipe_ends[2] = {-1, -1};
  if (around.stdin_path.empty() && pipe(pipe_ends) != 0) return {};
  Child child{fork(), pipe_ends[1]};
  if (child.pid == 0) {
    int in = around.stdin_path.empty() ? pipe_ends[0] : open(around.stdin_path.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(open(around.stdout_path.c_str(), O_WRONLY), 1);
    dup2(open(error_file().path().c_str(), O_WRONLY | O_TRUNC), 2);
    if (pipe_ends[1] >= 0) close(pipe_ends[1]);
    rlimit limit{around.address_space, around.address_space};
    setrlimit(RLIMIT_AS, &limit);
    setenv("TZ", "America/Los_Angeles", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    execv(TIVOK9_SHELL_PATH, pointers(args).data());
    _exit(127);
  }
  if (pipe_ends[0] >= 0) close(pipe_ends[0]);
  return child;
}

Finished wait_for(Child& child) {
  if (child.input >= 0) close(child.input);
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  Finished done;
  done.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  done.peak_kb = usage.ru_maxrss;
  done.err = error_file().read();
  return done;
}

Finished run(const std::vector<std::string>& args, const Surroundings& around) {
  Surroundings with_input = around;
  if (with_input.stdin_path.empty()) with_input.stdin_path = "/dev/null";
  Child child = start(args, with_input);
  return wait_for(child);
}

void write_all(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t written = write(fd, text.data() + done, text.size() - done);
    ASSERT_GT(written, 0);
    done += static_cast<size_t>(written);
  }
}

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The peak of the shell running a script of one statement: what every run pays.
long baseline_kb() {
  static const long peak = run({"-e", "date(0)"}, {}).peak_kb;
  return peak;
}

TEST(ScriptMemory, PeakGrowsWithTheTextByASmallFactor) {
  if (kSanitized) GTEST_SKIP() << "peaks under a sanitizer are the sanitizer's";
  const std::string call = "d->add(-day=1)\n";
  TempFile script("d = date(0)\n" + repeated(call, 400000) + "d\n");
  Finished done = run({script.path()}, {});
  EXPECT_EQ(done.status, 0) << done.err;
  long text_kb = static_cast<long>(script.read().size() / 1024);
  // The text, its line index and a parsed statement of well under 200 bytes for each 15-byte line.
  EXPECT_LT(done.peak_kb - baseline_kb(), 14 * text_kb) << "peak " << done.peak_kb << " KB";
}

TEST(StandardInput, StatementsFromAPipeRunAsTheyArriveInBoundedMemory) {
  TempFile out;
  Child child = start({}, {.stdout_path = out.path()});
  write_all(child.input, "x = 6\nx * 7\n");
  // The pipe stays open: the answer comes before the input ends.
  std::string shown;
  for (int tries = 0; tries < 1000 && shown.empty(); ++tries) {
    usleep(10000);
    shown = out.read();
  }
  EXPECT_EQ(shown, "42\n");
  // Far more text than the shell's peak may grow by, so it cannot be held at once.
  const std::string chunk = repeated("x + 1\n", 100000);
  for (int i = 0; i < 10; ++i) write_all(child.input, chunk);
  write_all(child.input, "'last'\n");
  Finished done = wait_for(child);
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_TRUE(out.read().ends_with("7\n7\nlast\n"));
  if (!kSanitized) {
    EXPECT_LT(done.peak_kb - baseline_kb(), 16 * 1024) << "peak " << done.peak_kb << " KB";
  }
}

TEST(StandardInput, AStatementOverSeveralLinesOfAPipeRunsAndIsReportedAsInAFile) {
  TempFile out;
  Child child = start({}, {.stdout_path = out.path()});
  write_all(child.input, "'first'\nd = date(0); d->add(\n-day=1)\nd\nd->add(\n-day=)\n'never'\n");
  Finished done = wait_for(child);
  EXPECT_EQ(done.status, 1);
  EXPECT_EQ(out.read(), "first\n1970-01-01 16:00:00\n");
  EXPECT_EQ(done.err, "<stdin>:6:6: error -9980: expected an expression, found ')'\n-day=)\n     ^\n");
}

TEST(OutOfMemory, ReadingTooLargeAScriptIsReportedNotAnAbort) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer needs more address space than the limit";
  TempFile script(repeated("d->add(-day=1)\n", 3000000));
  Finished done = run({script.path()}, {.address_space = 256u << 20});
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(done.err, "tivok9: out of memory while reading the script\n");
}

TEST(OutOfMemory, AStatementThatRunsOutFailsAloneAndTheNextOneRuns) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer needs more address space than the limit";
  TempFile out;
  TempFile script("s = 'abcdefgh'\n" + repeated("s = s + s\n", 30) + "'after'\n");
  Finished done = run({script.path()}, {.stdout_path = out.path(), .address_space = 512u << 20});
  EXPECT_EQ(done.status, 1);
  EXPECT_HAS(done.err, "error -9900: out of memory in string->+\n");
  EXPECT_HAS(done.err, "s = s + s\n      ^\n");
  EXPECT_LACKS(done.err, "terminate");
  EXPECT_EQ(out.read(), "after\n");
}

TEST(StandardOutput, AWriteErrorIsReportedWithStatusOne) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-e", "'hello'"}, {}}) {
    Surroundings around{.stdout_path = "/dev/full"};
    Child child = start(args, around);
    if (args.empty()) write_all(child.input, "'hello'\n'never'\n");
    Finished done = wait_for(child);
    EXPECT_EQ(done.status, 1);
    EXPECT_EQ(done.err, "tivok9: cannot write standard output: No space left on device\n");
  }
}

TEST(ManyFailures, EveryMisspellingAmongManyVariablesIsReported) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "v" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  for (int i = 0; i < 3000; ++i) text += "w" + std::to_string(i) + "\n";
  TempFile script(text);
  Finished done = run({script.path()}, {});
  EXPECT_EQ(done.status, 1);
  size_t reports = 0;
  for (size_t at = 0; (at = done.err.find("Unknown variable 'w", at)) != std::string::npos; ++at) ++reports;
  EXPECT_EQ(reports, 3000u);
}

TEST(Reading, AScriptThatFailsPartWayIsRefusedNotRunCutShort) {
  Finished done = run({"/tmp"}, {});
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(done.err, "tivok9: cannot read /tmp\n");
}

}  // namespace
