#include "history_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace shell {
namespace {

// The history is what was typed, so only its owner may read it.
constexpr mode_t kPrivateFile = 0600;

// Writes the whole text to a new or appended file: 0, or the errno.
int write_file(const std::string& path, int flags, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, kPrivateFile);
  if (fd < 0) return errno;
  int error = 0;
  for (size_t done = 0; done < text.size() && !error;) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n == 0) error = EIO;
    else if (errno != EINTR) error = errno;
  }
  if (::close(fd) != 0 && !error) error = errno;
  return error;
}

}  // namespace

std::string default_history_path() {
  if (const char* chosen = std::getenv("TIVOK9_HISTORY")) return chosen;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::string(home) + "/.tivok9_history";
}

std::vector<std::string> HistoryFile::load(size_t keep) {
  std::vector<std::string> entries;
  if (path_.empty()) return entries;
  std::ifstream in(path_, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) entries.push_back(std::move(line));
  }
  if (entries.size() <= keep) return entries;
  entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(keep));
  // Cut the file by writing the kept entries beside it and renaming over it,
  // so a failure halfway leaves the old file whole.
  std::string kept;
  for (const std::string& entry : entries) kept += entry + '\n';
  std::string temporary = path_ + ".new";
  int error = write_file(temporary, O_TRUNC, kept);
  if (!error && std::rename(temporary.c_str(), path_.c_str()) != 0) error = errno;
  if (error) {
    warn("shorten", error);
    std::remove(temporary.c_str());
  }
  return entries;
}

void HistoryFile::append(const std::string& entry) {
  if (path_.empty()) return;
  // One write with O_APPEND: lines of sessions running at once never mix.
  if (int error = write_file(path_, O_APPEND, entry + '\n')) warn("save", error);
}

void HistoryFile::warn(const std::string& what, int error) {
  if (warned_) return;
  warned_ = true;
  std::cerr << "tivok9: cannot " << what << " the history in " << path_ << ": " << std::strerror(error) << '\n';
}

}  // namespace shell
