#include "report.h"

#include <algorithm>
#include <iostream>

namespace shell {
namespace {

// A longer line is shown as this many characters each side of the caret.
constexpr int kContext = 60;

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets where each character of the line starts, then its end.
std::vector<size_t> character_offsets(std::string_view line) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!is_utf8_continuation(line[i])) offsets.push_back(i);
  }
  offsets.push_back(line.size());
  return offsets;
}

// The line (cut to a window around the column when long) and a line of
// blanks with the caret under the column; blanks copy the line's tabs so the
// caret lines up however tabs are shown.
std::string excerpt_with_caret(std::string_view line, int column) {
  std::vector<size_t> offsets = character_offsets(line);
  int characters = static_cast<int>(offsets.size()) - 1;
  int first = std::max(1, column - kContext);
  int last = std::min(characters, column + kContext);
  std::string shown = first > 1 ? "..." : "";
  std::string under = first > 1 ? "   " : "";
  shown += line.substr(offsets[first - 1], offsets[std::max(first - 1, last)] - offsets[first - 1]);
  if (last < characters) shown += "...";
  for (int c = first; c < column; ++c) under += c <= characters && line[offsets[c - 1]] == '\t' ? '\t' : ' ';
  return shown + '\n' + under + '^';
}

}  // namespace

void print_value(std::u16string_view text) { std::cout << tivok9::utf8(text) << '\n'; }

void report_error(const Source& source, const ScriptError& error) {
  std::cout.flush();
  std::cerr << source.name() << ':' << error.position.line;
  if (error.is_syntax) std::cerr << ':' << error.position.column;
  std::cerr << ": error " << error.code << ": " << tivok9::utf8(error.message) << '\n';
  if (!error.call.empty()) std::cerr << "  in " << tivok9::utf8(error.call) << '\n';
  std::cerr << excerpt_with_caret(source.line(error.position.line), error.position.column) << '\n';
  std::cerr.flush();
}

}  // namespace shell
