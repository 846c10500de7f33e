#include "session.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "host_settings.h"
#include "prompt.h"
#include "shell_calls.h"
#include "timing.h"

namespace shell {
namespace {

constexpr const char* kStandardInput = "<stdin>";

std::string read_all(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Source read_source(const ScriptInput& input) {
  if (input.kind == ScriptInput::Kind::Text) return Source("-e", input.value);
  if (input.value == "-") return Source(kStandardInput, read_all(std::cin));
  std::ifstream file(input.value, std::ios::binary);
  if (!file) throw SettingError("cannot read " + input.value);
  return Source(input.value, read_all(file));
}

}  // namespace

int run_scripts(Runner& runner, const std::vector<ScriptInput>& inputs, int time_runs) {
  if (inputs.empty() && isatty(STDIN_FILENO)) return run_prompt(runner);
  std::vector<Source> sources;
  for (const ScriptInput& input : inputs) sources.push_back(read_source(input));
  if (inputs.empty()) sources.emplace_back(kStandardInput, read_all(std::cin));
  std::vector<Program> programs;
  for (const Source& source : sources) {
    std::optional<Program> program = runner.parse(source);
    if (!program) return 1;
    programs.push_back(std::move(*program));
  }
  try {
    if (time_runs > 0) return time_statements(runner, sources, programs, time_runs, std::cout) ? 0 : 1;
    bool all_succeeded = true;
    for (size_t i = 0; i < sources.size(); ++i) {
      all_succeeded = runner.run(sources[i], programs[i]) && all_succeeded;
    }
    return all_succeeded ? 0 : 1;
  } catch (const ExitRequest& request) {
    return request.status;
  }
}

}  // namespace shell
