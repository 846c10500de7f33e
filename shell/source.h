// A script text with its name, and positions inside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// 1-based line and column; columns count characters, not bytes.
struct Position {
  int line = 1;
  int column = 1;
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
  struct Span {
    size_t begin, length;
  };
  std::vector<Span> lines_;  // offsets, so that copies and moves stay valid
};

}  // namespace shell
