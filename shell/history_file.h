// The prompt's history on disk: one entry a line, appended as each line is
// entered, so that two sessions at once both keep theirs.
#pragma once

#include <string>
#include <vector>

namespace shell {

// $TIVOK9_HISTORY, else ~/.tivok9_history; empty (keep no history) when
// TIVOK9_HISTORY is set empty, or when there is no home directory, which
// is said on standard error.
std::string default_history_path();

class HistoryFile {
 public:
  explicit HistoryFile(std::string path) : path_(std::move(path)) {}

  // The last `keep` entries, oldest first, read from the end of a regular
  // file only; a longer file is cut to them.
  std::vector<std::string> load(size_t keep);

  // Adds an entry at the end. A file that cannot be read or written is
  // reported once on standard error, and the session goes on without it;
  // one that is no regular file (a directory, a FIFO, a device) is not
  // touched again.
  void append(const std::string& entry);

 private:
  void shorten(const std::vector<std::string>& entries);
  void give_up(const std::string& what, int error);
  void warn(const std::string& what, int error);

  std::string path_;
  bool warned_ = false;
};

}  // namespace shell
