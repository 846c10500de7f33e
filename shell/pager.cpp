/*
 * Writes text into a command started with popen and tells from its exit status whether the command
 * was found.
 */
#include "pager.h"

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace shell {
namespace {

constexpr unsigned short kUsualRows = 24;
constexpr int kCommandNotFound = 127;

unsigned short terminal_rows() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return kUsualRows;
  return size.ws_row;
}

}  // namespace

bool page(const std::string& text) {
  if (!isatty(STDOUT_FILENO)) return false;
  const char* chosen = std::getenv("PAGER");
  std::string pager = chosen ? chosen : "less -FRX";
  // At 24 rows, 23 line breaks are left to the caller and 24 are paged.
  if (pager.empty() || std::ranges::count(text, '\n') < terminal_rows()) return false;
  std::cout.flush();
  // Quitting the pager early closes the pipe; the shell goes on.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  FILE* pipe = popen(pager.c_str(), "w");
  bool shown = false;
  if (pipe) {
    std::fwrite(text.data(), 1, text.size(), pipe);
    int status = pclose(pipe);
    shown = !(WIFEXITED(status) && WEXITSTATUS(status) == kCommandNotFound);
  }
  // Comes after pclose, which still writes out buffered text and could raise SIGPIPE if the pager
  // has already quit.
  sigaction(SIGPIPE, &previous, nullptr);
  return shown;
}

}  // namespace shell
