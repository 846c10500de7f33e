// A script text with its name, and positions inside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// 1-based line and column; columns count characters, not bytes. The byte
// offset in the line lets a report find the column's text without counting
// the characters before it.
struct Position {
  int line = 1;
  int column = 1;
  uint32_t offset = 0;
};

class Source {
 public:
  Source(std::string name, std::string text, int first_line = 1);

  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  int first_line() const { return first_line_; }
  // The text of a line without its line break; empty past the end.
  std::string_view line(int number) const;

 private:
  std::string name_;
  std::string text_;
  int first_line_;
  std::vector<size_t> line_starts_;  // offsets, so that copies and moves stay valid
};

}  // namespace shell
