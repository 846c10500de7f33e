#include "source.h"

#include <algorithm>

namespace shell {

Source::Source(std::string name, std::string text, int first_line)
    : name_(std::move(name)), text_(std::move(text)), first_line_(first_line) {
  for (size_t begin = 0; begin < text_.size();) {
    size_t end = std::min(text_.find('\n', begin), text_.size());
    size_t length = end - begin;
    if (length > 0 && text_[end - 1] == '\r') --length;
    lines_.push_back({begin, length});
    begin = end + 1;
  }
}

std::string_view Source::line(int number) const {
  size_t index = static_cast<size_t>(number - first_line_);
  if (number < first_line_ || index >= lines_.size()) return {};
  return std::string_view(text_).substr(lines_[index].begin, lines_[index].length);
}

}  // namespace shell
