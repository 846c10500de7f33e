// Scripts of the shapes that stress the shell and the runtime by their size
// rather than their content: deep nesting, deep values, very long lines,
// many %% in a format, many numeric fields in a -format pattern, many
// variables and misspellings. Random bytes rarely reach such sizes, so the
// input chooses a shape and a count, and its remaining bytes are the piece
// the shape repeats or wraps; the script then runs as the shell runs a file.
// Counts are mostly small, so that the runs reach many shapes and pieces, and
// now and then up to the shape's most.
#include <cstdint>
#include <string>
#include <string_view>

#include "harness.h"
#include "script_runner.h"

namespace {

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string numbered(std::string_view before, size_t times, std::string_view after) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += std::string(before) + std::to_string(i) + std::string(after);
  return out;
}

struct Shape {
  size_t most;  // repetitions, where one run stays well inside the fuzzer's timeout
  std::string (*script)(size_t count, std::string_view piece);
};

const Shape kShapes[] = {
    // parentheses, unary operators and calls nested past the parser's limit
    {2000, [](size_t n, std::string_view p) { return repeated("(", n) + std::string(p) + repeated(")", n); }},
    {2000, [](size_t n, std::string_view p) { return repeated("-", n) + std::string(p); }},
    {2000,
     [](size_t n, std::string_view p) { return repeated("f(", n) + std::string(p) + repeated(")", n); }},
    {2000, [](size_t n, std::string_view p) { return "1" + repeated(" + " + std::string(p), n); }},
    // values nested deeply, then shown, compared, converted and saved
    {2000,
     [](size_t n, std::string_view p) {
       return "k = ::a\n" + repeated("k = keyword(::a, k)\n", n) +
              "k\nstring(k)\nk == k\n'x' + k\nserialize(k)\nfail(1, k)\nk->" + std::string(p) + "\n";
     }},
    {2000,
     [](size_t n, std::string_view p) {
       return "a = array()\n" + repeated("a = array(a)\n", n) + "a\na == a\narray(a)\n" + std::string(p) +
              "(a)\n";
     }},
    // one line of many statements, each failing or not as the piece has it
    {1000, [](size_t n, std::string_view p) { return repeated(std::string(p) + "; ", n) + "\n"; }},
    {3000,
     [](size_t n, std::string_view p) { return "'" + repeated("é", n) + "'->" + std::string(p) + "\n"; }},
    // formats of many %% and legacy codes, and patterns of many numeric fields
    {20000,
     [](size_t n, std::string_view p) {
       std::string format = repeated("%%", n) + std::string(p);
       return "d = date(0)\nd->format('" + format + "')\nd->fixformat('" + format + "')\nd->setformat('" +
              format + "')\nd\n";
     }},
    {300,
     [](size_t n, std::string_view p) {
       return "date('" + repeated("12:", n) + "', -format='" + repeated("HH:", n) + std::string(p) + "')\n";
     }},
    {300,
     [](size_t n, std::string_view p) {
       return "d = date(0); d->parse('" + repeated("2008 ", n) + "', -format='" + repeated("yyyy ", n) +
              std::string(p) + "')\nd\n";
     }},
    // many variables, then as many misspellings of them
    {300,
     [](size_t n, std::string_view p) {
       return numbered("v", n, " = 1\n") + numbered("w", n, "\n") + std::string(p);
     }},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_shell_output();
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Shape& shape = kShapes[data[0] % std::size(kShapes)];
  // A fraction of the most, halved as many times as the low four bits of the second byte say.
  size_t count = (shape.most * data[2] / 255) >> (data[1] % 16);
  std::string_view piece(reinterpret_cast<const char*>(data) + 3, size - 3);
  fuzz::reset_thread_variables();
  fuzz::run_script(shape.script(count, piece));
  return 0;
}
