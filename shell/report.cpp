#include "report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace shell {
namespace {

// A longer line is shown as this many characters each side of the caret.
constexpr int kContext = 60;

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset `count` characters before or after the one at `from`;
// the cost is the count, not the length of the line.
size_t characters_back(std::string_view line, size_t from, int count) {
  for (; count > 0 && from > 0; --count) {
    do --from;
    while (from > 0 && is_utf8_continuation(line[from]));
  }
  return from;
}
size_t characters_forward(std::string_view line, size_t from, int count) {
  for (; count > 0 && from < line.size(); --count) {
    do ++from;
    while (from < line.size() && is_utf8_continuation(line[from]));
  }
  return from;
}

// The line (cut to a window around the position when long) and a line of
// blanks with the caret under the position; blanks copy the line's tabs so
// the caret lines up however tabs are shown.
std::string excerpt_with_caret(std::string_view line, Position at) {
  size_t caret = std::min<size_t>(at.offset, line.size());
  size_t begin = characters_back(line, caret, kContext);
  size_t end = characters_forward(line, caret, kContext + 1);
  std::string shown = begin > 0 ? "..." : "";
  std::string under = begin > 0 ? "   " : "";
  shown += line.substr(begin, end - begin);
  if (end < line.size()) shown += "...";
  for (size_t i = begin; i < caret; i = characters_forward(line, i, 1)) under += line[i] == '\t' ? '\t' : ' ';
  return shown + '\n' + under + '^';
}

[[noreturn]] void output_failed() {
  throw OutputError(std::string("cannot write standard output: ") + std::strerror(errno));
}

}  // namespace

void print_value(std::u16string_view text) {
  std::cout << tivok9::utf8(text) << '\n';
  if (!std::cout) output_failed();
}

void finish_output() {
  if (!std::cout.flush() || std::fflush(stdout) != 0) output_failed();
}

void report_error(const Source& source, const ScriptError& error) {
  std::cout.flush();
  std::cerr << source.name() << ':' << error.position.line;
  if (error.is_syntax) std::cerr << ':' << error.position.column;
  std::cerr << ": error " << error.code << ": " << tivok9::utf8(error.message) << '\n';
  if (!error.call.empty()) std::cerr << "  in " << tivok9::utf8(error.call) << '\n';
  std::cerr << excerpt_with_caret(source.line(error.position.line), error.position) << '\n';
  std::cerr.flush();
}

}  // namespace shell
