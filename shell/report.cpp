#include "report.h"

#include <algorithm>
#include <iostream>

namespace shell {
namespace {

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Blanks as wide as the line up to `column`, keeping its tabs so the caret
// lines up however tabs are shown.
std::string caret_line(std::string_view line, int column) {
  std::string out;
  int current = 1;
  for (char c : line) {
    if (current >= column) break;
    if (is_utf8_continuation(c)) continue;
    out += c == '\t' ? '\t' : ' ';
    ++current;
  }
  out.append(static_cast<size_t>(std::max(0, column - current)), ' ');
  return out + '^';
}

}  // namespace

void print_value(std::u16string_view text) { std::cout << tivok9::utf8(text) << '\n'; }

void report_error(const Source& source, const ScriptError& error) {
  std::cout.flush();
  std::cerr << source.name() << ':' << error.position.line;
  if (error.is_syntax) std::cerr << ':' << error.position.column;
  std::cerr << ": error " << error.code << ": " << tivok9::utf8(error.message) << '\n';
  std::cerr << source.line(error.position.line) << '\n' << caret_line(source.line(error.position.line), error.position.column) << '\n';
  std::cerr.flush();
}

}  // namespace shell
