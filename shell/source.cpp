#include "source.h"

namespace shell {

Source::Source(std::string name, std::string text, int first_line)
    : name_(std::move(name)), text_(std::move(text)), first_line_(first_line) {
  std::string_view rest = text_;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines_.push_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

std::string_view Source::line(int number) const {
  size_t index = static_cast<size_t>(number - first_line_);
  if (number < first_line_ || index >= lines_.size()) return {};
  return lines_[index];
}

}  // namespace shell
