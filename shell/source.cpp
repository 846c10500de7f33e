/*
 * Records where each line starts once, at construction, so that a line is later cut out by its
 * number without scanning the text before it.
 */
#include "source.h"

#include <algorithm>

namespace shell {

Source::Source(std::string name, std::string text, int first_line)
    : name_(std::move(name)), text_(std::move(text)), first_line_(first_line) {
  // A final newline starts no further line: "a\nb\n" gives the starts 0 and 2.
  for (size_t begin = 0; begin < text_.size();) {
    line_starts_.push_back(begin);
    size_t end = text_.find('\n', begin);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
}

std::string_view Source::line(int number) const {
  size_t index = static_cast<size_t>(number - first_line_);
  if (number < first_line_ || index >= line_starts_.size()) return {};
  std::string_view rest = std::string_view(text_).substr(line_starts_[index]);
  std::string_view line = rest.substr(0, rest.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace shell
