#include "line_editor.h"

#include <editline/readline.h>

#include <cctype>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace shell {
namespace {

const LineEditor::Completer* active_completer = nullptr;
volatile std::sig_atomic_t interrupted = 0;

void note_interrupt(int) { interrupted = 1; }
std::vector<std::string> pending_candidates;

// Every character but those of names ends a word, so the word libedit
// hands over is the name being completed.
std::string word_breaks() {
  std::string breaks = " \t\n";
  for (char c = 33; c < 127; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') breaks += c;
  }
  return breaks;
}

char* next_candidate(const char*, int state) {
  static size_t next = 0;
  if (state == 0) next = 0;
  if (next >= pending_candidates.size()) return nullptr;
  return strdup(pending_candidates[next++].c_str());
}

// The first `characters` characters of UTF-8 text: libedit counts the
// cursor in characters, and an é before it is two bytes.
std::string_view first_characters(std::string_view text, int characters) {
  size_t end = 0;
  for (int seen = 0; end < text.size(); ++end) {
    bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts_character && seen++ == characters) break;
  }
  return text.substr(0, end);
}

char** attempt_completion(const char* word, int, int cursor) {
  rl_attempted_completion_over = 1;  // never fall back to file names
  if (!active_completer) return nullptr;
  pending_candidates = (*active_completer)(first_characters(rl_line_buffer, cursor)).candidates;
  if (pending_candidates.empty()) return nullptr;
  return rl_completion_matches(word, next_candidate);
}

}  // namespace

LineEditor::LineEditor(HistoryFile history, Completer completer)
    : history_(std::move(history)), completer_(std::move(completer)) {
  if (active_completer) throw std::logic_error("only one LineEditor may exist at a time");
  // Multibyte input (é, ü) needs the terminal's character set, not "C".
  if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C.UTF-8");
  static const std::string breaks = word_breaks();
  rl_readline_name = "tivok9";
  rl_initialize();
  rl_completer_word_break_characters = const_cast<char*>(breaks.c_str());
  rl_basic_word_break_characters = breaks.c_str();
  rl_attempted_completion_function = attempt_completion;
  rl_completion_append_character = '\0';
  active_completer = &completer_;
  struct sigaction on_interrupt = {};
  on_interrupt.sa_handler = note_interrupt;
  sigemptyset(&on_interrupt.sa_mask);
  sigaction(SIGINT, &on_interrupt, &previous_interrupt_);
  using_history();
  stifle_history(static_cast<int>(kHistorySize));
  std::vector<std::string> entries = history_.load(kHistorySize);
  for (const std::string& entry : entries) add_history(entry.c_str());
  if (!entries.empty()) last_remembered_ = entries.back();
}

LineEditor::~LineEditor() {
  sigaction(SIGINT, &previous_interrupt_, nullptr);
  active_completer = nullptr;
  clear_history();
}

// Ctrl-C drops the line being typed, as shells do, and the caller decides
// what else it drops.
LineEditor::Input LineEditor::read_line(const std::string& prompt) {
  interrupted = 0;
  char* raw = readline(prompt.c_str());
  if (raw) {
    std::string line(raw);
    std::free(raw);
    return {Input::Kind::Line, std::move(line)};
  }
  if (!interrupted) return {Input::Kind::End, {}};
  std::fputs("\n", rl_outstream ? rl_outstream : stdout);
  return {Input::Kind::Interrupted, {}};
}

void LineEditor::remember(const std::string& line) {
  if (line.find_first_not_of(" \t") == std::string::npos || line == last_remembered_) return;
  add_history(line.c_str());
  history_.append(line);
  last_remembered_ = line;
}

}  // namespace shell
