// Runs one script test: the shell runs NAME.tk9 from the script's folder,
// pinned to zone America/Los_Angeles, locale en_US and the moment
// 2008-03-31 14:05:09.250 (TIVOK9_NOW), and its standard output and
// standard error, in the order written, are checked against the script.
//
//   run_script_test path/to/tivok9 path/to/NAME.tk9
//
// When NAME.out lies beside the script, the whole output must equal it byte
// for byte (for scripts whose output is the point: the tour, documentation).
// Otherwise each statement carries what it prints in comments:
//
//   d->year  // expect: 2008
//   d->get(-fortnight)  // expect error: -9956: Invalid date part: fortnight
//
// - "// expect: TEXT" is one line the statement prints, exactly (one blank
//   after the colon is part of the marker, any further blanks are TEXT).
// - "// expect error: TEXT" is an error the shell reports for the
//   statement's own line: its first line after the "NAME.tk9:LINE: error "
//   prefix (a syntax error's "LINE:COLUMN:" counts as the prefix too). The
//   lines the shell adds below it (the call, the script line and the caret)
//   are not compared.
// - A statement that prints one line carries it beside it, or right below
//   it when the line would be long or has a comment already; one that
//   prints several lines carries them all on comment lines right below it,
//   in the order printed:
//
//     r->day = 2.5; r->day = 3.0; r
//     // expect error: -9956: ucal->set: 2.5 is not a whole number
//     // expect: 2008-03-03 14:05:09
//
//   An expectation on a line of its own belongs to the statement above it,
//   with nothing but expectations in between (a blank line or another
//   comment there is a fault of the script).
// - A statement with no expectation must print nothing.
//
// The exit status is not compared (the expectations show every error), but
// a shell killed by a signal fails. A script with neither NAME.out nor any
// expectation fails, and so does one with both. On a fault the whole output is left in NAME.actual in
// the working folder.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "compare.h"
#include "expectations.h"
#include "pinned_shell.h"
#include "printed.h"

namespace fs = std::filesystem;
using namespace script_runner;

namespace {

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path keep_actual(const fs::path& script, const std::string& output) {
  fs::path actual = fs::current_path() / script.filename().replace_extension(".actual");
  std::ofstream(actual, std::ios::binary) << output;
  return actual;
}

// The whole output against NAME.out, shown as a unified diff when it differs.
int check_whole_output(const fs::path& script, const fs::path& expected_file, const Run& run) {
  if (run.output == contents(expected_file)) return 0;
  fs::path actual = keep_actual(script, run.output);
  std::cout << run_pinned({"diff", "-u", expected_file.string(), actual.string()}, fs::current_path()).output;
  std::cout << script.filename().string() << ": output differs from " << expected_file.filename().string()
            << "; the whole output is in " << actual.string() << '\n';
  return 1;
}

// The output against the expectations beside the statements of LINES.
int check_expectations(const fs::path& script, const std::vector<std::string>& lines, const Run& run) {
  std::string file = script.filename().string();
  std::vector<Expected> expected = read_expectations(lines);
  if (expected.empty()) {
    std::cout << file << ": no " << script.stem().string()
              << ".out beside it and no '// expect' comment in it: nothing would be checked\n";
    return 1;
  }
  std::vector<std::string> faults =
      compare(expected, split_output(run.output, file), file, static_cast<int>(lines.size()));
  if (faults.empty()) return 0;
  for (const std::string& fault : faults) std::cout << fault << '\n';
  std::cout << file << ": " << faults.size() << " expectation fault(s); the whole output is in "
            << keep_actual(script, run.output).string() << '\n';
  return 1;
}

// One way of checking a script: its whole output or its expectations.
int check(const fs::path& script, const Run& run) {
  std::vector<std::string> lines = read_lines(script);
  fs::path whole_output = fs::path(script).replace_extension(".out");
  if (!fs::exists(whole_output)) return check_expectations(script, lines, run);
  if (!read_expectations(lines).empty()) {
    std::cout << script.filename().string() << ": both " << whole_output.filename().string()
              << " and '// expect' comments: keep one of them\n";
    return 1;
  }
  return check_whole_output(script, whole_output, run);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: run_script_test SHELL SCRIPT\n";
    return 2;
  }
  try {
    fs::path shell = fs::absolute(argv[1]);
    fs::path script = fs::absolute(argv[2]);
    Run run = run_pinned(
        {shell.string(), "--zone", "America/Los_Angeles", "--locale", "en_US", script.filename().string()},
        script.parent_path());
    if (run.signal != 0) {
      std::cout << run.output << script.filename().string() << ": the shell was killed by signal "
                << run.signal << '\n';
      return 1;
    }
    return check(script, run);
  } catch (const BadExpectation& bad) {
    std::cout << fs::path(argv[2]).filename().string() << ':' << bad.line << ": " << bad.what() << '\n';
    return 1;
  } catch (const std::exception& failure) {
    std::cerr << "run_script_test: " << failure.what() << '\n';
    return 2;
  }
}
