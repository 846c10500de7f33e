// The prompt as people use it: the shell on a pseudo-terminal, keys typed
// one line at a time, waiting for each answer before the next line.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "process_helpers.h"

namespace {

constexpr const char* kPrompt = "tivok9> ";
constexpr const char* kContinuation = "...";  // the editor moves the cursor past its blanks
constexpr const char* kUp = "\x1b[A";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kControlA = "\x01";
constexpr const char* kControlC = "\x03";
constexpr const char* kControlD = "\x04";

// One run of the shell on a terminal. Every wait has a deadline and the
// shell is killed when the session ends, so a stuck prompt fails the test
// instead of hanging it.
// How long the shell may take to answer: the sanitizer builds on a loaded
// machine need far longer than a prompt ever should.
constexpr auto kPatience = std::chrono::seconds(30);

class PromptSession {
 public:
  // With no history file named, the environment has neither
  // TIVOK9_HISTORY nor HOME; `extra_env` adds variables.
  explicit PromptSession(const std::optional<std::string>& history,
                         const std::vector<std::string>& extra_env = {}) {
    std::vector<std::string> args = {TIVOK9_SHELL_PATH, "--zone", "America/Los_Angeles", "--locale", "en_US"};
    std::vector<std::string> env = {"TZ=America/Los_Angeles", "LANG=en_US.UTF-8", "TIVOK9_NOW=1206997509250",
                                    "TERM=xterm"};
    if (history) env.push_back("TIVOK9_HISTORY=" + *history);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      execve(TIVOK9_SHELL_PATH, pointers(args).data(), pointers(env).data());
      _exit(127);
    }
  }
  ~PromptSession() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
  }

  bool started() const { return pid_ > 0; }

  // Waits until `text` shows after what was read before; false at the deadline.
  bool wait_for(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (output_.find(text, seen_) == std::string::npos) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(static_cast<int>(left.count()))) return false;
    }
    seen_ = output_.find(text, seen_) + text.size();
    return true;
  }

  // Types keys at the next prompt; the answer is what shows until the prompt after.
  std::string enter(const std::string& keys) {
    size_t from = output_.size();
    type(keys);
    if (!wait_for(kPrompt)) return output_.substr(from) + "<no prompt came back>";
    return output_.substr(from, seen_ - from);
  }

  // The editor prints its prompt before it takes the terminal out of line
  // mode; keys typed in that moment would be the terminal's to handle (a
  // Ctrl-D there is lost), so typing waits until the editor reads keys.
  void type(const std::string& keys) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    termios mode{};
    while (tcgetattr(terminal_, &mode) == 0 && (mode.c_lflag & ICANON) &&
           std::chrono::steady_clock::now() < deadline) {
      read_some(1);
    }
    (void)!::write(terminal_, keys.data(), keys.size());
  }

  // Ctrl-D at an empty line; the shell's exit status, or -1 when it did not end.
  int finish() {
    type(kControlD);
    return exit_status();
  }

  // The shell's exit status once it ends by itself, or -1 at the deadline.
  int exit_status() {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      read_some(50);
    }
    return -1;
  }

  const std::string& output() const { return output_; }

 private:
  bool read_some(int timeout_ms) {
    pollfd readable{terminal_, POLLIN, 0};
    if (poll(&readable, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(terminal_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int terminal_ = -1;
  int status_ = -1;
  std::string output_;
  size_t seen_ = 0;
};

TEST(Prompt, ShowsEachResultAndGoesOnAfterAnError) {
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.started());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter("1 + 2\r"), "\r\n3\r\n");
  std::string error = shell.enter("nope\r");
  EXPECT_HAS(error, "<stdin>:2: error -9900: Unknown variable 'nope'\r\nnope\r\n^\r\n");
  EXPECT_HAS(shell.enter("'still here'\r"), "\r\nstill here\r\n");
  EXPECT_EQ(shell.finish(), 0);  // a prompt is no script: leaving it is no failure
}

// The cursor moves inside the line; what runs is the edited text.
TEST(Prompt, RunsTheLineAsEdited) {
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter(std::string("12") + kLeft + "3\r"), "\r\n132\r\n");
  EXPECT_HAS(shell.enter(std::string("0 * 10") + kControlA + "7\r"), "\r\n700\r\n");
  // Ctrl-C drops the unfinished line and asks again.
  shell.type("1 +");
  ASSERT_TRUE(shell.wait_for("1 +")) << shell.output();
  shell.type(kControlC);
  EXPECT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter("'after'\r"), "\r\nafter\r\n");
  EXPECT_EQ(shell.finish(), 0);
  EXPECT_EQ(history.read(), "132\n70 * 10\n'after'\n");
}

// A second run recalls with the up arrow what the first typed.
TEST(Prompt, HistoryCarriesOverToTheNextRun) {
  TempFile history{TempFile::Absent{}};
  {
    PromptSession first(history.path());
    ASSERT_TRUE(first.wait_for(kPrompt)) << first.output();
    EXPECT_HAS(first.enter("6 * 7\r"), "\r\n42\r\n");
    EXPECT_HAS(first.enter("'newest'\r"), "\r\nnewest\r\n");
    first.enter("'newest'\r");  // a repeat is kept once
    first.enter("\r");          // and an empty line not at all
    EXPECT_EQ(first.finish(), 0);
  }
  EXPECT_EQ(history.read(), "6 * 7\n'newest'\n");
  struct stat info {};
  ASSERT_EQ(stat(history.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // what was typed is its owner's alone

  PromptSession second(history.path());
  ASSERT_TRUE(second.wait_for(kPrompt)) << second.output();
  EXPECT_HAS(second.enter(std::string(kUp) + kUp + "\r"), "\r\n42\r\n");
  EXPECT_EQ(second.finish(), 0);
  EXPECT_EQ(history.read(), "6 * 7\n'newest'\n6 * 7\n");
}

// Tab after "->" offers the methods of the value's type.
TEST(Prompt, TabCompletesNames) {
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  shell.enter("d = date(-year=2008, -month=3, -day=1)\r");
  EXPECT_HAS(shell.enter("d->yea\t\r"), "\r\n2008\r\n");
  // dayOfW is the start of dayOfWeek and dayOfWeekInMonth: Tab fills in the common part.
  EXPECT_HAS(shell.enter("d->dayofw\t\r"), "\r\n7\r\n");
  EXPECT_HAS(shell.enter("'abc'->si\t\r"), "\r\n3\r\n");
  EXPECT_HAS(shell.enter("'été'->si\t\r"), "\r\n3\r\n");  // the cursor counts characters, not bytes
  EXPECT_HAS(shell.enter("dat\t(0)->year\r"), "\r\n1969\r\n");
  EXPECT_EQ(shell.finish(), 0);
  EXPECT_HAS(history.read(), "d->year\nd->dayOfWeek\n'abc'->size\n'été'->size\ndate(0)->year\n");
}

// A long history is cut to its newest entries when the prompt starts.
TEST(Prompt, HistoryKeepsTheNewestThousandEntries) {
  TempFile history{TempFile::Absent{}};
  {
    std::ofstream file(history.path(), std::ios::binary);
    for (int i = 1; i <= 1005; ++i) file << "'entry " << i << "'\n";
  }
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter(std::string(kUp) + "\r"), "\r\nentry 1005\r\n");
  EXPECT_EQ(shell.finish(), 0);
  std::string kept = history.read();
  EXPECT_EQ(kept.substr(0, kept.find('\n')), "'entry 6'");
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1000);
}

// A history file that cannot be written is said once; the session goes on.
TEST(Prompt, UnwritableHistoryIsReportedOnceAndTheSessionGoesOn) {
  PromptSession shell("/nonexistent/directory/history");
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter("1\r"),
             "tivok9: cannot save the history in /nonexistent/directory/history: "
             "No such file or directory\r\n");
  std::string second = shell.enter("2\r");
  EXPECT_HAS(second, "\r\n2\r\n");
  EXPECT_LACKS(second, "cannot save");
  EXPECT_EQ(shell.finish(), 0);
}

// A statement left open asks for more with "...", and Ctrl-C drops it whole.
TEST(Prompt, StatementGoesOnOverLinesAndCtrlCDropsIt) {
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  shell.type("x = date(-year=2008,\r");
  ASSERT_TRUE(shell.wait_for(kContinuation)) << shell.output();
  shell.type("-month=3, -day=1)->\r");
  ASSERT_TRUE(shell.wait_for(kContinuation)) << shell.output();
  EXPECT_HAS(shell.enter("dayOfWeek\r"), "\r\n");
  EXPECT_HAS(shell.enter("x\r"), "\r\n7\r\n");
  shell.type("x = 1 +\r");
  ASSERT_TRUE(shell.wait_for(kContinuation)) << shell.output();
  shell.type(kControlC);
  EXPECT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter("x\r"), "\r\n7\r\n");  // the dropped statement never ran
  shell.type("(nope +\r");
  ASSERT_TRUE(shell.wait_for(kContinuation)) << shell.output();
  EXPECT_HAS(shell.enter("1)\r"), "<stdin>:7: error -9900: Unknown variable 'nope'\r\n(nope +\r\n ^");
  EXPECT_EQ(shell.finish(), 0);
}

TEST(Prompt, ExitAndQuitLeave) {
  struct Case {
    std::string line;
    int status;
  };
  for (const Case& c : {Case{"exit\r", 0}, Case{"quit\r", 0}, Case{"exit()\r", 0}, Case{"quit();\r", 0},
                        Case{"exit(3)\r", 3}}) {
    TempFile history{TempFile::Absent{}};
    PromptSession shell(history.path());
    ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
    shell.enter("nope\r");  // a failure on the way does not make leaving a failure
    shell.type(c.line);
    EXPECT_EQ(shell.exit_status(), c.status) << c.line;
  }
  // A variable of that name is a variable.
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  shell.enter("exit = 5\r");
  EXPECT_HAS(shell.enter("exit\r"), "\r\n5\r\n");
  EXPECT_EQ(shell.finish(), 0);
}

TEST(Prompt, TabCompletesKeywordsAndZoneIds) {
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  shell.enter("d = date(0)\r");
  EXPECT_HAS(shell.enter("d->add(-ho\t=1); d->hour\r"), "\r\n17\r\n");
  EXPECT_HAS(shell.enter("d->timezone = 'Asia/Tok\t'\r"), "\r\nAsia/Tokyo\r\n");
  EXPECT_EQ(shell.finish(), 0);
  EXPECT_HAS(history.read(), "d->add(-hour=1); d->hour\nd->timezone = 'Asia/Tokyo'\n");
}

// Long help goes through $PAGER at a terminal, never into a pipe or file.
TEST(Prompt, LongHelpGoesThroughThePagerOnlyAtATerminal) {
  TempFile history{TempFile::Absent{}};
  PromptSession shell(history.path(), {"PAGER=sed s/^/PAGED:/"});
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter("help(date)\r"), "PAGED:type date, parent ucal");
  std::string short_text = shell.enter("help('date->AM')\r");
  EXPECT_HAS(short_text, "public date->AM()");
  EXPECT_LACKS(short_text, "PAGED:");  // shorter than the terminal: printed as it is
  EXPECT_EQ(shell.finish(), 0);

  Outcome piped = run_shell({"-e", "help(date)"}, {}, {"PAGER=sed s/^/PAGED:/"});
  EXPECT_HAS(piped.out, "type date, parent ucal");
  EXPECT_LACKS(piped.out, "PAGED:");
}

// A history file that is no regular file, or no home to keep one in, costs
// the history and one warning, never the session.
TEST(Prompt, OddHistoryFilesCostOnlyTheHistory) {
  TempFile fifo{TempFile::Absent{}};
  ASSERT_EQ(mkfifo(fifo.path().c_str(), 0600), 0);
  char folder[] = "/tmp/tivok9_history_dir_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string directory = folder;
  std::string link = directory + "/link";
  ASSERT_EQ(symlink("/tmp", link.c_str()), 0);
  struct Case {
    std::optional<std::string> path;
    std::string warning;
  };
  const Case cases[] = {
      {directory, "tivok9: cannot read the history in " + directory + ": Is a directory"},
      {link, "tivok9: cannot read the history in " + link + ": Is a directory"},
      {fifo.path(), "tivok9: cannot read the history in " + fifo.path() + ": it is not a regular file"},
      {"/dev/zero", "tivok9: cannot read the history in /dev/zero: it is not a regular file"},
      {std::nullopt, "tivok9: HOME is not set, so no history is kept"},
  };
  for (const Case& c : cases) {
    PromptSession shell(c.path);
    ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
    EXPECT_HAS(shell.enter("1\r"), "\r\n1\r\n");
    EXPECT_HAS(shell.enter("2\r"), "\r\n2\r\n");
    EXPECT_EQ(shell.finish(), 0) << shell.output();
    size_t first = shell.output().find(c.warning);
    EXPECT_NE(first, std::string::npos) << shell.output();
    EXPECT_EQ(shell.output().find(c.warning, first + 1), std::string::npos) << shell.output();  // said once
    EXPECT_LACKS(shell.output(), "cannot save");
  }
  rmdir(directory.c_str()) == 0 || (unlink(link.c_str()), rmdir(directory.c_str()));
}

// Of a huge file only the end is read.
TEST(Prompt, HugeHistoryFileIsReadFromItsEnd) {
  TempFile history{TempFile::Absent{}};
  {
    std::ofstream file(history.path(), std::ios::binary);
    file << "'first entry'\n";
    file.seekp(std::streamoff(8) << 30);  // 8 GiB of nothing, stored as a hole
    file << "\n'last entry'\n";
  }
  PromptSession shell(history.path());
  ASSERT_TRUE(shell.wait_for(kPrompt)) << shell.output();
  EXPECT_HAS(shell.enter(std::string(kUp) + "\r"), "\r\nlast entry\r\n");
  EXPECT_EQ(shell.finish(), 0);
  EXPECT_LACKS(shell.output(), "cannot");
}

}  // namespace
