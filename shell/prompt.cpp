#include "prompt.h"

#include <iostream>

#include "line_editor.h"

namespace shell {

int run_prompt(Runner& runner) {
  LineEditor editor(HistoryFile(default_history_path()),
                    [&runner](std::string_view line) { return complete(line, runner.variables()); });
  std::cout << "tivok9: help() for help, Tab completes names, Ctrl-D leaves.\n";
  bool all_succeeded = true;
  for (int number = 1;; ++number) {
    std::optional<std::string> line = editor.read_line("tivok9> ");
    if (!line) break;
    editor.remember(*line);
    // Numbered as lines of one script, so each report says which entry failed.
    Source source("<stdin>", *line, number);
    std::optional<Program> program = runner.parse(source);
    all_succeeded = program && runner.run(source, *program) && all_succeeded;
  }
  std::cout << '\n';
  return all_succeeded ? 0 : 1;
}

}  // namespace shell
