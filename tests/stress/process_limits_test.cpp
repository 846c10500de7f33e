// The shell run as a process where the environment is hostile: a stack of
// 1 MB, a module path naming a FIFO, a module whose entry points throw. Each
// ends in a clear message and an exit status, never a crash or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Outcome {
  int status = -1;     // the exit status, or 128 + the signal that ended it
  std::string output;  // standard output and standard error together
};

// Runs `command` through sh, the shell's path in $SHELL_UNDER_TEST, with the
// test environment pinned; `timeout` ends anything that hangs (status 124).
Outcome run(const std::string& command) {
  setenv("SHELL_UNDER_TEST", TIVOK9_SHELL_PATH, 1);
  setenv("TZ", "America/Los_Angeles", 1);
  std::string line = "timeout 60 sh -c '" + command + "' 2>&1";
  Outcome outcome;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
  int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

TEST(ProcessLimits, ModulePathNamingAFifoIsRefusedAtOnce) {
  std::string fifo = testing::TempDir() + "tivok9_module_fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Outcome r = run("exec \"$SHELL_UNDER_TEST\" --module " + fifo + " -e 1");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_EQ(r.output, "tivok9: Cannot load module " + fifo + ": it is not a regular file\n");
  std::remove(fifo.c_str());
  Outcome directory = run("exec \"$SHELL_UNDER_TEST\" --module / -e 1");
  EXPECT_EQ(directory.status, 2) << directory.output;
  EXPECT_NE(directory.output.find("Cannot load module /: it is not a regular file"), std::string::npos);
}

// What each entry point throws, and the reason the load failure gives.
TEST(ProcessLimits, EveryThrowOutOfAModuleEntryIsALoadFailure) {
  struct Case {
    const char* thrown;
    std::string reason;
  };
  const Case cases[] = {
      {"init:int", "tivok9_module_init threw a value that is not an exception"},
      {"init:exception", "tivok9_module_init threw: thrown by the init step"},
      {"lookup:int", "tivok9_get_run_func threw a value that is not an exception"},
      {"lookup:exception", "tivok9_get_run_func threw: thrown by the lookup step"},
  };
  const std::string module = TIVOK9_THROWING_MODULE_PATH;
  for (const Case& c : cases) {
    Outcome r = run(std::string("THROWING_MODULE=") + c.thrown + " exec \"$SHELL_UNDER_TEST\" --module " +
                    module + " -e 1");
    EXPECT_EQ(r.status, 2) << c.thrown << ": " << r.output;
    EXPECT_EQ(r.output, "tivok9: Cannot load module " + module + ": " + c.reason + "\n") << c.thrown;
  }
  Outcome run_function =
      run("THROWING_MODULE=run:int exec \"$SHELL_UNDER_TEST\" --module " + module + " -e 1");
  EXPECT_EQ(run_function.status, 2) << run_function.output;
  EXPECT_EQ(run_function.output,
            "tivok9: " + module +
                ": Internal error in a module's run function: it threw a value that is not "
                "an exception\n");
}

TEST(ProcessLimits, LocaleWithoutDigitsForDatesIsRefusedAtStartUp) {
  Outcome r = run("exec \"$SHELL_UNDER_TEST\" --locale en@numbers=roman -e 1");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_EQ(
      r.output,
      "tivok9: Locale en@numbers=roman cannot be used for dates: its numbering system roman has no digits to "
      "write them with (from --locale)\n");
}

// A date whose default format is a date formats itself without end: each
// stack size ends it with the depth failure, never with SIGSEGV.
TEST(ProcessLimits, EndlessRecursionFailsBeforeTheStackEndsOnAnyStackSize) {
  const std::string endless = "threadvar_set(\"__date_format__\", date(0)); date(0)";
  for (int kilobytes : {256, 1024, 8192}) {
    Outcome r = run("ulimit -s " + std::to_string(kilobytes) + "; exec \"$SHELL_UNDER_TEST\" -e '\\''" +
                    endless + "'\\''; echo after");
    EXPECT_EQ(r.status, 1) << kilobytes << " KB: " << r.output;
    EXPECT_NE(r.output.find("error -9900: Calls nested too deeply: "), std::string::npos)
        << kilobytes << " KB: " << r.output;
  }
}

}  // namespace
