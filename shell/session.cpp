#include "session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <new>

#include "host_settings.h"
#include "parser.h"
#include "prompt.h"
#include "report.h"
#include "shell_calls.h"
#include "timing.h"

namespace shell {
namespace {

constexpr const char* kStandardInput = "<stdin>";

// Unlike the stream operators, these let a failure to allocate out: a script
// too large for memory is reported, never cut short.
std::string read_all(std::istream& in, const std::string& name) {
  std::string text;
  std::array<char, 1 << 16> buffer;
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) text.append(buffer.data(), in.gcount());
  if (in.bad()) throw SettingError("cannot read " + name);
  return text;
}

// The next line without its newline; false at the end of the input.
bool read_line(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (int c; (c = buffer.sbumpc()) != std::char_traits<char>::eof();) {
    if (c == '\n') return true;
    line += static_cast<char>(c);
  }
  return !line.empty();
}

Source read_source(const ScriptInput& input) {
  if (input.kind == ScriptInput::Kind::Text) return Source("-e", input.value);
  if (input.value == "-") return Source(kStandardInput, read_all(std::cin, kStandardInput));
  std::ifstream file(input.value, std::ios::binary);
  if (!file) throw SettingError("cannot read " + input.value);
  return Source(input.value, read_all(file, input.value));
}

// A pipe or a terminal may never end; a regular file is read as a whole.
bool input_is_a_stream() {
  struct stat status {};
  return fstat(STDIN_FILENO, &status) == 0 && !S_ISREG(status.st_mode);
}

// Whether the error is at the very end of the text, where more lines may yet
// finish the statement.
bool at_end_of(const std::string& text, int first_line, const ScriptError& error) {
  size_t last_line_start = text.rfind('\n') + 1;  // 0 when there is no newline
  int last_line = first_line + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return error.position.line == last_line && error.position.offset == text.size() - last_line_start;
}

// Statements that arrive on standard input run as they arrive, so that input
// which never ends keeps running in bounded memory: each line is parsed with
// the lines after it while it ends inside an unfinished statement. What a
// statement printed is written out before the next line is awaited. A syntax
// error stops the input.
bool run_stream(Runner& runner, std::istream& in) {
  bool all_succeeded = true;
  int number = 0;
  for (std::string line;;) {
    finish_output();
    if (!read_line(in, line)) break;
    int first_line = ++number;
    std::string text = std::move(line);
    std::optional<Program> program;
    while (!program) {
      try {
        program = parse(text, first_line, runner.variable_slots());
      } catch (const ScriptError& error) {
        if (!at_end_of(text, first_line, error) || !read_line(in, line)) {
          report_error(Source(kStandardInput, std::move(text), first_line), error);
          return false;
        }
        text += '\n' + line;
        ++number;
      }
    }
    all_succeeded =
        runner.run(Source(kStandardInput, std::move(text), first_line), *program) && all_succeeded;
  }
  return all_succeeded;
}

int run_sources(Runner& runner, const std::vector<ScriptInput>& inputs, int time_runs) {
  if (inputs.empty() && isatty(STDIN_FILENO)) return run_prompt(runner);
  if (inputs.empty() && time_runs == 0 && input_is_a_stream()) return run_stream(runner, std::cin) ? 0 : 1;
  std::vector<Source> sources;
  for (const ScriptInput& input : inputs) sources.push_back(read_source(input));
  if (inputs.empty()) sources.emplace_back(kStandardInput, read_all(std::cin, kStandardInput));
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

}  // namespace

int run_scripts(Runner& runner, const std::vector<ScriptInput>& inputs, int time_runs) {
  try {
    int status = run_sources(runner, inputs, time_runs);
    finish_output();
    return status;
  } catch (const OutputError& error) {
    std::cerr << "tivok9: " << error.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    throw SettingError("out of memory while reading the script");
  }
}

}  // namespace shell
