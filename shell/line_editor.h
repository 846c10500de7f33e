// Line editing at the terminal prompt: arrows, history, Tab completion.
// Only this file's implementation knows the editing library.
#pragma once

#include <signal.h>

#include <functional>
#include <string>
#include <string_view>

#include "completion.h"
#include "history_file.h"

namespace shell {

class LineEditor {
 public:
  using Completer = std::function<Completion(std::string_view line_left_of_cursor)>;

  // Loads the history from `history` (at most kHistorySize entries). The
  // editing library keeps global state, so one editor exists at a time.
  LineEditor(HistoryFile history, Completer completer);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // What reading a line gave: the line typed (without its line break),
  // Ctrl-C, or the end of input (Ctrl-D at an empty line).
  struct Input {
    enum class Kind { Line, Interrupted, End } kind;
    std::string text;
  };
  Input read_line(const std::string& prompt);

  // Keeps a line for the up arrow, in this session and the next ones; an
  // empty line or a repeat of the one before is not kept.
  void remember(const std::string& line);

  static constexpr size_t kHistorySize = 1000;

 private:
  HistoryFile history_;
  Completer completer_;
  std::string last_remembered_;
  struct sigaction previous_interrupt_ = {};
};

}  // namespace shell
