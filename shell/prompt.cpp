#include "prompt.h"

#include <iostream>

#include "lexer.h"
#include "line_editor.h"
#include "shell_calls.h"

namespace shell {
namespace {

constexpr const char* kPrompt = "tivok9> ";
constexpr const char* kContinuation = "...     ";

// exit or quit alone leaves the prompt, as in other interpreters, unless
// it names a variable.
bool leaves(const std::string& line, const Runner& runner) {
  size_t begin = line.find_first_not_of(" \t");
  size_t end = line.find_last_not_of(" \t;");
  if (begin == std::string::npos || end == std::string::npos) return false;
  std::string word = line.substr(begin, end - begin + 1);
  return (word == "exit" || word == "quit") && !runner.variables().contains(word);
}

}  // namespace

int run_prompt(Runner& runner) {
  LineEditor editor(HistoryFile(default_history_path()),
                    [&runner](std::string_view line) { return complete(line, runner.variables()); });
  std::cout << "tivok9: help() for help, Tab completes names, exit or Ctrl-D leaves.\n";
  std::string statement;  // the lines of a statement that goes on
  int first_line = 1;
  for (int number = 0;;) {
    LineEditor::Input input = editor.read_line(statement.empty() ? kPrompt : kContinuation);
    if (input.kind == LineEditor::Input::Kind::End) break;
    if (input.kind == LineEditor::Input::Kind::Interrupted) {
      statement.clear();
      continue;
    }
    editor.remember(input.text);
    ++number;
    if (statement.empty()) {
      if (leaves(input.text, runner)) break;
      first_line = number;
    }
    statement += input.text;
    if (statement_is_open(statement)) {
      statement += '\n';
      continue;
    }
    // Numbered as lines of one script, so each report says which entry failed.
    Source source("<stdin>", std::move(statement), first_line);
    statement.clear();
    try {
      if (std::optional<Program> program = runner.parse(source)) runner.run(source, *program);
    } catch (const ExitRequest& request) {
      std::cout << '\n';
      return request.status;
    }
  }
  std::cout << '\n';
  return 0;
}

}  // namespace shell
