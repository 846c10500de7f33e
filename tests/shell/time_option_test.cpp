// --time N: the statements run N times over after one parse, values stay
// unprinted, a failure is reported once, and each statement gets a line
// with its time per run.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "call_site_memory.h"
#include "date_module.h"
#include "engine/fast_paths.h"
#include "options.h"
#include "parser.h"
#include "timing.h"

namespace {

struct Timed {
  bool succeeded;
  std::string table;
  std::string printed;
  std::string reported;
};

Timed time_script(shell::Runner& runner, const std::string& text, int runs) {
  std::vector<shell::Source> sources{shell::Source("-e", text)};
  std::vector<shell::Program> programs;
  programs.push_back(shell::parse(text, 1, runner.variable_slots()));
  std::ostringstream table;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool succeeded = shell::time_statements(runner, sources, programs, runs, table);
  std::string printed = testing::internal::GetCapturedStdout();
  std::string reported = testing::internal::GetCapturedStderr();
  return {succeeded, table.str(), printed, reported};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TimeOption, EveryStatementRunsNTimesInScriptOrderUnprinted) {
  ASSERT_TRUE(date_module_loaded());
  tivok9::Interp interp;
  shell::Runner runner(interp);
  Timed t = time_script(runner, "n = 0; d = date('2008-03-01 12:30')\nn = n + 1\nd->add(-day=1)\nd->day", 7);
  EXPECT_TRUE(t.succeeded);
  EXPECT_EQ(t.printed, "");                           // d->day's value is not printed
  EXPECT_EQ(runner.variables().at("n").as_int(), 1);  // n = 0 ran before each n = n + 1
  EXPECT_EQ(tivok9::display_string(interp, runner.variables().at("d")),
            u"2008-03-02 12:30");  // made afresh in each run, then moved a day
  std::vector<std::string> lines = lines_of(t.table);
  ASSERT_EQ(lines.size(), 6u) << t.table;
  EXPECT_EQ(lines[0], "time per run, over 7 runs:");
  const char* expected[] = {
      R"(-e:1:1 +[0-9.]+ (ns|us|ms|s)  n = 0; d = date\('2008-03-01 12:30'\))",
      R"(-e:1:8 +[0-9.]+ (ns|us|ms|s)  n = 0; d = date\('2008-03-01 12:30'\))",
      R"(-e:2:1 +[0-9.]+ (ns|us|ms|s)  n = n \+ 1)",
      R"(-e:3:1 +[0-9.]+ (ns|us|ms|s)  d->add\(-day=1\))",
      R"(-e:4:1 +[0-9.]+ (ns|us|ms|s)  d->day)",
  };
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_TRUE(std::regex_match(lines[i + 1], std::regex(expected[i]))) << lines[i + 1];
}

TEST(TimeOption, AFailureIsReportedOnceAndMarked) {
  ASSERT_TRUE(date_module_loaded());
  tivok9::Interp interp;
  shell::Runner runner(interp);
  Timed t = time_script(runner, "n = 0\nnope()\nn = n + 1", 4);
  EXPECT_FALSE(t.succeeded);
  EXPECT_EQ(lines_of(t.reported).front(), "-e:2: error -9948: No method nope that accepts ()");
  size_t reports = 0;
  for (size_t at = t.reported.find("error -9948"); at != std::string::npos;
       at = t.reported.find("error -9948", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << t.reported;
  std::vector<std::string> lines = lines_of(t.table);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[2].ends_with("nope()  (failed)")) << lines[2];
  EXPECT_FALSE(lines[3].ends_with("(failed)")) << lines[3];
  EXPECT_EQ(runner.variables().at("n").as_int(), 1);  // the statements after it still ran
}

// Timed statements call through their nodes' call sites, so a run after
// the first takes what a site remembers (searched in full as well, with the
// check on, a difference stopping the test); a receiver of another type than the
// site saw is dispatched afresh, and one that lacks the method fails at its place.
TEST(TimeOption, TimedCallsFollowAReceiverWhoseTypeChangesBetweenRuns) {
  ASSERT_TRUE(date_module_loaded());
  tivok9::engine::set_fast_paths_enabled(true);  // call sites are a shortcut, off without them
  tivok9::call_sites::set_checking(true);
  tivok9::Interp interp;
  shell::Runner runner(interp);
  auto run = [&runner](const std::string& text) {
    shell::Source source("-e", text);
    ASSERT_TRUE(runner.run(source, *runner.parse(source))) << text;
  };
  std::string text = "sum = x + x\nnegated = -x\nshown = x->asString()";
  std::vector<shell::Source> sources{shell::Source("-e", text)};
  std::vector<shell::Program> programs;
  programs.push_back(shell::parse(text, 1, runner.variable_slots()));
  auto shown = [&](const char* name) { return tivok9::display_string(interp, runner.variables().at(name)); };
  struct Case {
    const char* x;
    const char16_t *sum, *negated, *shown;
  } cases[] = {{"2", u"4", u"-2", u"2"}, {"1.5", u"3.0", u"-1.5", u"1.5"}, {"2", u"4", u"-2", u"2"}};
  for (const Case& c : cases) {
    run(std::string("x = ") + c.x);
    uint64_t checked = tivok9::call_sites::checked_answers();
    std::ostringstream table;
    ASSERT_TRUE(shell::time_statements(runner, sources, programs, 3, table)) << c.x;
    EXPECT_GE(tivok9::call_sites::checked_answers(), checked + 6) << "the runs after the first hit the sites";
    EXPECT_EQ(shown("sum"), c.sum);
    EXPECT_EQ(shown("negated"), c.negated);
    EXPECT_EQ(shown("shown"), c.shown);
  }
  run("x = 'ab'");
  testing::internal::CaptureStderr();
  std::ostringstream table;
  EXPECT_FALSE(shell::time_statements(runner, sources, programs, 3, table));
  std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines_of(reported).front(), "-e:2: error -9948: No method string->- that accepts ()") << reported;
  EXPECT_EQ(shown("sum"), u"abab");
  EXPECT_EQ(shown("shown"), u"ab");
  tivok9::call_sites::set_checking(false);
}

TEST(TimeOption, TheCountIsAPositiveInteger) {
  auto parsed = [](std::vector<const char*> args) {
    args.insert(args.begin(), "tivok9");
    return shell::parse_options(static_cast<int>(args.size()), args.data());
  };
  EXPECT_EQ(parsed({"--time", "1000", "-e", "1"}).time_runs, 1000);
  EXPECT_EQ(parsed({"--time=3", "-e", "1"}).time_runs, 3);
  EXPECT_EQ(parsed({"-e", "1"}).time_runs, 0);
  for (const char* bad : {"0", "-2", "x", "1.5", ""})
    EXPECT_THROW(parsed({"--time", bad, "-e", "1"}), shell::UsageError) << bad;
  EXPECT_THROW(parsed({"--time"}), shell::UsageError);
}

}  // namespace
