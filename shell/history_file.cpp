#include "history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace shell {
namespace {

// The history is what was typed, so only its owner may read it.
constexpr mode_t kPrivateFile = 0600;

// Of a longer file only this tail is read: a thousand entries fit in it
// many times over, and a huge file costs no time.
constexpr off_t kTailBytes = 1 << 20;

// Opens without blocking (a FIFO never stalls the prompt) and keeps only a
// regular file: a directory, a device or a FIFO gives ENOTSUP.
int open_regular(const std::string& path, int flags, int* error) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, kPrivateFile);
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = S_ISDIR(info.st_mode) ? EISDIR : ENOTSUP;
    ::close(fd);
    return -1;
  }
  return fd;
}

// Writes the whole text to a new or appended file: 0, or the errno.
int write_file(const std::string& path, int flags, const std::string& text) {
  int error = 0;
  int fd = open_regular(path, O_WRONLY | O_CREAT | flags, &error);
  if (fd < 0) return error;
  for (size_t done = 0; done < text.size() && !error;) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n == 0)
      error = EIO;
    else if (errno != EINTR)
      error = errno;
  }
  if (::close(fd) != 0 && !error) error = errno;
  return error;
}

// The last kTailBytes of the file, from the first line that starts in them.
int read_tail(const std::string& path, std::string* text) {
  int error = 0;
  int fd = open_regular(path, O_RDONLY, &error);
  if (fd < 0) return error;
  off_t size = ::lseek(fd, 0, SEEK_END);
  off_t start = size > kTailBytes ? size - kTailBytes : 0;
  text->resize(static_cast<size_t>(size - start));
  size_t got = 0;
  while (got < text->size()) {
    ssize_t n = ::pread(fd, text->data() + got, text->size() - got, start + static_cast<off_t>(got));
    if (n > 0)
      got += static_cast<size_t>(n);
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(fd);
  text->resize(got);
  if (start > 0) text->erase(0, std::min(text->size(), text->find('\n') + 1));
  return 0;
}

std::string error_text(int error) {
  return error == ENOTSUP ? "it is not a regular file" : std::strerror(error);
}

}  // namespace

std::string default_history_path() {
  if (const char* chosen = std::getenv("TIVOK9_HISTORY")) return chosen;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.tivok9_history";
  std::cerr << "tivok9: HOME is not set, so no history is kept (TIVOK9_HISTORY names a file for it)\n";
  return {};
}

std::vector<std::string> HistoryFile::load(size_t keep) {
  std::vector<std::string> entries;
  if (path_.empty()) return entries;
  std::string text;
  if (int error = read_tail(path_, &text)) {
    if (error != ENOENT) give_up("read", error);
    return entries;
  }
  for (size_t begin = 0; begin < text.size();) {
    size_t end = std::min(text.find('\n', begin), text.size());
    if (end > begin) entries.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  if (entries.size() <= keep) return entries;
  entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(keep));
  shorten(entries);
  return entries;
}

// Cuts the file by writing the kept entries beside it and renaming over it,
// so a failure halfway leaves the old file whole; a symlink keeps pointing
// at the file, which is the one replaced.
void HistoryFile::shorten(const std::vector<std::string>& entries) {
  std::string kept;
  for (const std::string& entry : entries) kept += entry + '\n';
  std::error_code resolve_error;
  std::string target = std::filesystem::canonical(path_, resolve_error).string();
  if (resolve_error) target = path_;
  std::string temporary = target + ".new";
  int error = write_file(temporary, O_TRUNC, kept);
  if (!error && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    warn("shorten", error);
    std::remove(temporary.c_str());
  }
}

void HistoryFile::append(const std::string& entry) {
  if (path_.empty()) return;
  // One write with O_APPEND: lines of sessions running at once never mix.
  if (int error = write_file(path_, O_APPEND, entry + '\n')) give_up("save", error);
}

void HistoryFile::give_up(const std::string& what, int error) {
  warn(what, error);
  if (error == ENOTSUP || error == EISDIR) path_.clear();
}

void HistoryFile::warn(const std::string& what, int error) {
  if (warned_) return;
  warned_ = true;
  std::cerr << "tivok9: cannot " << what << " the history in " << path_ << ": " << error_text(error) << '\n';
}

}  // namespace shell
