// The shell's command line: sources, options, exit statuses, syntax errors,
// nesting limits and documentation, run as a separate process each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process_helpers.h"

namespace {

// Each check starts the shell as its own process and compares the exit status, standard output and
// standard error with expected text. run_shell takes the arguments, then optionally the text for
// standard input and the environment entries; run_text is the short form for a single -e source.
// Since a process ends with its check, script variables carry over only between sources given in
// the same call. The expected statuses have fixed meanings: 0 for a good run, 1 for a script that
// fails or does not parse, 2 for a command line, file or module that is refused.
Outcome run_text(const std::string& text) { return run_shell({"-e", text}); }

// A count of zero or less gives an empty string. Pieces are appended in place, so the 100000-fold
// texts of the nesting tests stay cheap to build.
std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(Sources, TextsRunInOrderAndShareVariables) {
  // x is set by the first text and read by the second: 6 * 7 prints 42. The assignment itself
  // prints nothing, so the output starts with 42.
  Outcome r = run_shell({"-e", "x = 6", "-e", "x * 7; 'second'"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "42\nsecond\n");
  EXPECT_EQ(r.err, "");
}

TEST(Sources, ScriptFileAndTextMix) {
  // The file is a named local, so it outlives the run that reads it by path.
  TempFile script("a = 'from file'\n");
  Outcome r = run_shell({script.path(), "-e", "a"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "from file\n");
}

TEST(Sources, StandardInputThatIsNoTerminalRunsAsOneScriptWithoutPrompt) {
  // A prompt would show up in the exact comparison of the output. The failing second line sets
  // status 1, and the success of the third does not reset it.
  Outcome r = run_shell({}, "1 + 1\nnope\n'after'\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "2\nafter\n");
  EXPECT_EQ(r.err, "<stdin>:2: error -9900: Unknown variable 'nope'\nnope\n^\n");
}

TEST(Sources, FailureGoesOnWithTheNextStatementAndSetsStatusOne) {
  // x is the fourth character of the line, so the caret follows three spaces. A failure at run
  // time is reported with its line only, a syntax error with line and column.
  Outcome r = run_text("1; x; 2");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "1\n2\n");
  EXPECT_EQ(r.err, "-e:1: error -9900: Unknown variable 'x'\n1; x; 2\n   ^\n");
}

TEST(Sources, SyntaxErrorAnywhereStopsBeforeAnythingRuns) {
  // The first text is valid, yet its output must be missing: all sources are parsed before the
  // first one runs. The end of input counts as the position after the last character, so the three
  // characters of "1 +" give column 4.
  Outcome r = run_shell({"-e", "'first'", "-e", "1 +"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "-e:1:4: error -9980: expected an expression, found end of input\n1 +\n   ^\n");
}

TEST(Sources, UnreadableScriptIsRefused) {
  Outcome r = run_shell({"/nonexistent/script.tk9"});
  EXPECT_EQ(r.status, 2);
  EXPECT_HAS(r.err, "/nonexistent/script.tk9");
}

// Each text holds one syntax error: the message and column it must report.
TEST(SyntaxErrors, ReportMessageAndColumn) {
  struct Case {
    std::string text;
    std::string first_line;
  };
  // Columns start at 1 and point at the offending character: in 'a\qb' the quote is 1, a is 2 and
  // the backslash is 3. An unterminated string is reported at its opening quote, and a literal out
  // of range at its start, sign included. Backslashes are doubled here for C++ only; the shell
  // receives single ones.
  const Case cases[] = {
      {"9223372036854775808",
       "-e:1:1: error -9980: integer literal 9223372036854775808 is outside the 64-bit range"},
      {"-9223372036854775809",
       "-e:1:1: error -9980: integer literal -9223372036854775809 is outside the 64-bit range"},
      {"1e999", "-e:1:1: error -9980: decimal literal 1e999 is outside the range of a decimal"},
      {"1.", "-e:1:3: error -9980: expected a digit after the decimal point"},
      {"12abc", "-e:1:3: error -9980: unexpected character after a number"},
      {"'open", "-e:1:1: error -9980: unterminated string"},
      {"'a\\qb'",
       "-e:1:3: error -9980: unknown escape '\\q' (use \\n, \\t, \\r, \\0, \\\\, \\', \\\" or \\uXXXX)"},
      {"'\\u12'", "-e:1:2: error -9980: \\u needs four hexadecimal digits"},
      {"x = 1 # 2", "-e:1:7: error -9980: unexpected character '#'"},
      {"x = é", "-e:1:5: error -9980: unexpected character 'é'"},
      {"::", "-e:1:3: error -9980: expected a tag name after '::'"},
      {"f(1, 2", "-e:1:7: error -9980: expected ',' or ')' in the argument list, found end of input"},
      {"(1 + 2", "-e:1:7: error -9980: expected ')', found end of input"},
      {"1 2", "-e:1:3: error -9980: expected the end of the statement, found an integer"},
      {"f(-x + 1)",
       "-e:1:6: error -9980: expected ',' or ')' after the keyword -x (write a negated value as (-x))"},
      {"1->", "-e:1:4: error -9980: expected a method name after '->', found end of input"},
      {"1 = 2", "-e:1:3: error -9980: only a variable or a member such as x->name can be assigned to"},
      {"'a'->size() = 2",
       "-e:1:13: error -9980: only a variable or a member such as x->name can be assigned to"},
      {"f(1\n2)", "-e:2:1: error -9980: expected ',' or ')' in the argument list, found an integer"},
      {"1 +\n;", "-e:2:1: error -9980: expected an expression, found ';'"},
  };
  for (const Case& c : cases) {
    Outcome r = run_text(c.text);
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_EQ(r.out, "") << c.text;
    // Only the first line is compared, which leaves out the echoed source and the caret. Without a
    // newline, find returns npos and substr keeps the whole text, so the comparison still holds.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line) << c.text;
  }
}

TEST(SyntaxErrors, CaretKeepsTabsAndCountsCharacters) {
  // The tab, quote, é, quote, blank and plus are six characters, so the end of input is column 7.
  // é takes two bytes in UTF-8, and counting bytes would give 8. The caret line repeats the tab
  // and then adds five blanks, which keeps the caret aligned at any tab width.
  Outcome r = run_text("\t'é' +");
  EXPECT_EQ(r.err, "-e:1:7: error -9980: expected an expression, found end of input\n\t'é' +\n\t     ^\n");
}

// Thousands of levels fail with a syntax error, never by running out of stack.
TEST(Nesting, DeepScriptsFailWithAClearError) {
  // The shapes cover brackets, calls, prefix operators and plain chains. The last two open no
  // bracket, yet each link of a chain counts as a level too.
  const std::string deep_cases[] = {
      repeated("(", 100000) + "1" + repeated(")", 100000),
      "f(" + repeated("f(", 100000),
      repeated("-", 100000) + "x",
      repeated("!", 100000) + "1",
      "1" + repeated(" + 1", 100000),
      "x" + repeated("->a", 100000),
  };
  for (const std::string& text : deep_cases) {
    // Linux caps a single argument at 128 KiB, and the chain of additions alone is 1 + 4 * 100000
    // = 400001 bytes.
    Outcome r = run_shell({}, text);  // too long for an argument
    EXPECT_EQ(r.status, 1) << text.substr(0, 20);
    // Failure messages show only the first 20 characters, as the whole text would flood the log.
    EXPECT_HAS(r.err, "error -9980: expression nested too deeply (the limit is 500 levels)")
        << text.substr(0, 20);
  }
}

TEST(Nesting, ScriptsWithinTheLimitRun) {
  // 400 levels stay below the limit of 500, so these guard against a limit that refuses reasonable
  // scripts.
  EXPECT_EQ(run_text(repeated("(", 400) + "7" + repeated(")", 400)).out, "7\n");
  EXPECT_EQ(run_text("1" + repeated(" + 1", 400)).out, "401\n");
  // An even number of negations brings back the truth of 1, printed as a Boolean.
  EXPECT_EQ(run_text(repeated("!", 400) + "1").out, "true\n");
}

TEST(Options, ZoneFromOptionThenTzAndUnknownZonesRefused) {
  // date(0) is midnight UTC on 1 January 1970, so the hour shown is the zone's offset: 9 in Tokyo.
  EXPECT_EQ(run_shell({"--zone", "Asia/Tokyo", "-e", "date(0)->hour"}).out, "9\n");
  EXPECT_EQ(run_shell({"--zone=Asia/Tokyo", "-e", "date(0)->hour"}).out, "9\n");
  EXPECT_EQ(run_shell({"-e", "date(0)->hour"}, {}, {"TZ=Asia/Tokyo"}).out, "9\n");
  EXPECT_EQ(run_shell({"-e", "date(0)->hour"}, {}, {"TZ=:Asia/Tokyo"}).out, "9\n");
  // The option wins over TZ; otherwise this would print 9.
  EXPECT_EQ(run_shell({"--zone", "GMT", "-e", "date(0)->hour"}, {}, {"TZ=Asia/Tokyo"}).out, "0\n");
  // The sign means behind Greenwich: 24 - 8 = 16 on the day before. The reversed sign of POSIX TZ
  // strings would give 8.
  EXPECT_EQ(run_shell({"--zone", "GMT-08:00", "-e", "date(0)->hour"}).out, "16\n");

  // The script is valid, so the empty output shows that the zone is checked before anything runs.
  Outcome bad_option = run_shell({"--zone", "Nowhere/Else", "-e", "1"});
  EXPECT_EQ(bad_option.status, 2);
  EXPECT_EQ(bad_option.out, "");
  EXPECT_HAS(bad_option.err, "Nowhere/Else");
  EXPECT_HAS(bad_option.err, "--zone");
}

TEST(Options, LocaleFromOptionThenEnvironmentAndUnknownLocalesRefused) {
  // The month's full name differs in each language tested, so the output alone tells which locale
  // was picked.
  const std::string month = "date(-year=2008, -month=3, -day=1)->month(-long)";
  EXPECT_EQ(run_shell({"--locale", "de_DE", "-e", month}).out, "März\n");
  EXPECT_EQ(run_shell({"-e", month}, {}, {"LANG=de_DE.UTF-8"}).out, "März\n");
  // LC_TIME goes before LANG, and the @euro modifier does not get in the way of finding the
  // locale.
  EXPECT_EQ(run_shell({"-e", month}, {}, {"LANG=de_DE.UTF-8", "LC_TIME=fr_FR@euro"}).out, "mars\n");
  // LC_ALL goes before LC_TIME, and C stands for English names rather than an unknown locale.
  EXPECT_EQ(run_shell({"-e", month}, {}, {"LC_ALL=C", "LC_TIME=fr_FR"}).out, "March\n");
  EXPECT_EQ(run_shell({"-e", month}, {}, {"LANG=C.UTF-8"}).out, "March\n");
  EXPECT_EQ(run_shell({"-e", month}, {}, {"LANG="}).out, "March\n");
  // The option wins even over LC_ALL.
  EXPECT_EQ(run_shell({"--locale", "fr_FR", "-e", month}, {}, {"LC_ALL=de_DE"}).out, "mars\n");

  Outcome bad = run_shell({"--locale", "zz_QQ", "-e", "1"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_HAS(bad.err, "zz_QQ");
}

TEST(Options, NowPinsTheCurrentMoment) {
  // Moment 0 is still 31 December 1969 in zones west of Greenwich, so 1969 also depends on the
  // zone the run gets; in UTC it would be 1970.
  EXPECT_EQ(run_shell({"--now", "0", "-e", "date()->year"}).out, "1969\n");
  EXPECT_EQ(run_shell({"-e", "date()->year"}, {}, {"TIVOK9_NOW=0"}).out, "1969\n");
  EXPECT_EQ(run_shell({"--now", "soon", "-e", "1"}).status, 2);
}

// A text's year is after Christ unless the text names an era, whatever the
// era of the current moment.
TEST(Options, NowBeforeChristLeavesTextYearsAfterChrist) {
  // The adjacent literals join into one script of five statements. The last text has a signed
  // year: year 0 is 1 BC, so -2007 is 2008 BC.
  const char* reads =
      "date('2008-03-01 12:30')->format('yyyy G')\n"
      "date('2008-03-01', -format='yyyy-MM-dd')->format('yyyy G')\n"
      "date('Sat, 01 Mar 2008 12:30:00 -0800')->format('yyyy G')\n"
      "date('2008-03-01 BC', -format='yyyy-MM-dd G')->format('yyyy G')\n"
      "date('-2007-03-01')->format('yyyy G')";
  // Counted in milliseconds, this moment lies about 2218 years before 1970, in the third century
  // BC. An era taken over from it would turn the first three results into BC.
  EXPECT_EQ(run_shell({"--now", "-70000000000000", "-e", reads}).out,
            "2008 AD\n2008 AD\n2008 AD\n2008 BC\n2008 BC\n");
}

// Missing, not a shared library, or a library without the entry points.
TEST(Options, UnusableModuleIsALoadErrorNamingTheFile) {
  TempFile garbage("not a module");
  // This cuts the shell's path at its last slash, because the runtime library sits beside the
  // shell. That library can be loaded, so the third case gets as far as the search for entry
  // points.
  std::string shell_dir = std::string(TIVOK9_SHELL_PATH).substr(0, std::string(TIVOK9_SHELL_PATH).rfind('/'));
  for (const std::string& module :
       {std::string("/nonexistent/date.so"), garbage.path(), shell_dir + "/libtivok9_runtime.so"}) {
    // The statement would print if the script ran before the module was loaded.
    Outcome r = run_shell({"--module", module, "-e", "'never printed'"});
    EXPECT_EQ(r.status, 2) << module;
    EXPECT_EQ(r.out, "") << module;
    EXPECT_HAS(r.err, module);
  }
}

TEST(Options, HelpAndUnknownOptions) {
  Outcome help = run_shell({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_HAS(help.out, "usage: tivok9");
  Outcome unknown = run_shell({"--frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_HAS(unknown.err, "unknown option --frobnicate");
  // -e without its text is refused like an unknown option.
  EXPECT_EQ(run_shell({"-e"}).status, 2);
}

TEST(Doc, TypeListsCommentAndEveryMethod) {
  Outcome r = run_shell({"--doc", "date"});
  EXPECT_EQ(r.status, 0);
  EXPECT_HAS(r.out,
             "type date, parent ucal, traits $$trait.date, trait_serializable\n"
             "data members: clear, format\n");
  // The comment without its markers and indentation.
  EXPECT_HAS(r.out,
             "\n    Date is a type which represents a date/time.\n\n"
             "    The date type is used to parse and format date/time strings and to perform\n");
  EXPECT_LACKS(r.out, "/**!");
  EXPECT_LACKS(r.out, "\t");
  // One line a method as registered (names, types, kinds, rest, return type,
  // visibility), with the first sentence of its comment when it has one.
  const char* lines[] = {
      "  public date->onCreate(date::string, -format::string, -locale::locale)\n"
      "      [Date] creates a new date type.\n",
      "  public date->asRaw()\n      [Date->asRaw] returns the number of milliseconds from 1/1/1970 to the "
      "date/time.\n",
      "  public date->add(...rest)\n      [Date->Add] adds a value to one or more of the fields of the "
      "date.\n",
      "  public date->difference(when::any, ...rest)\n"
      "      the span from this date to another: a duration, or whole units with -day, -month, ...\n"
      "      example: date('2008-03-01')->difference(date('2008-12-25'), -day)\n"
      "  public date->rawdiff(",
      "  public date->format()\n"
      "  public date->format(format::string, -locale::locale)\n"
      "  public date->format(format::string optional, -locale::locale)\n",
      "  public date->+(when::integer)\n  public date->+(when::duration)::date\n",
      "  public date->month=(rhs::any)\n"
      "      [Date->Month] accessor for getting or setting the month field for the date.\n"
      "  public date->month(-long::Boolean, -short::Boolean, -days::Boolean)\n",
      "  public date->AM()\n      [Date->AM] returns true if the date is AM.\n",
      "  public date->zoneOffset()\n"
      "      [Date->ZoneOffset] accessor for getting or setting the time zone offset field for the date.\n"
      "  public date->dstOffset()\n",
      "  protected date->pDifference(value::decimal, field::integer)\n"
      "  private date->getfield(field::keyword)\n"
      "      [Date->GetField] returns the ucal constant for a given keyword.\n"
      "  private date->getfield(field::tag)\n"
      "  private date->getfield(field::string)\n",
      "\nfree methods:\n  public date(n::null)::date\n      Compatibility date creator given a null\n",
  };
  // Each fragment is searched for on its own, so the order between fragments is not checked.
  // Within one fragment the lines must be adjacent, which pins the order of overloads.
  for (const char* line : lines) EXPECT_HAS(r.out, line);
}

TEST(Doc, MethodShowsEachOverloadWithItsWholeComment) {
  Outcome r = run_shell({"--doc", "date->add"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "public date->add(...rest)");
  EXPECT_HAS(r.out,
             "    [Date->Add] adds a value to one or more of the fields of the date.\n\n"
             "    Fields are specified as parameters to the tag and as many can\n"
             "    be specified as desired.");
  EXPECT_HAS(r.out, "    @param second::integer Modifies the second field for the date.\n");
  EXPECT_LACKS(r.out, "**/");
  // What a call on a date can reach: the engine's add after the date's own.
  EXPECT_HAS(r.out, "\npublic ucal->add(field::integer, amount::integer)\n");

  // The lookup ignores case, but the page shows the registered spelling.
  Outcome created = run_shell({"--doc", "DATE->onCreate"});  // names ignore letter case
  EXPECT_EQ(created.status, 0);
  EXPECT_HAS(created.out,
             "public date->onCreate(date::integer, -locale::locale)\n"
             "    @param date::integer The number of seconds since 1/1/1970.\n"
             "    @returns date\n");
}

TEST(Doc, UnknownNamesAreRefusedWithTheNearestKnownName) {
  Outcome method = run_shell({"--doc", "date->ad"});
  EXPECT_EQ(method.status, 2);
  EXPECT_EQ(method.out, "");
  // The suggestion carries the type as well, so it can be typed back as it stands.
  EXPECT_EQ(method.err, "tivok9: nothing is registered under the name date->ad; did you mean date->add?\n");
  EXPECT_EQ(run_shell({"--doc", "noSuchType"}).status, 2);
  EXPECT_HAS(run_shell({"--doc", "dat"}).err, "did you mean date?");
}

// help() in a script prints what --doc prints.
TEST(Doc, HelpInAScriptPrintsTheSameText) {
  // The loop variable is a std::string so that each literal is converted; the concatenation below
  // would not compile with a plain character pointer.
  for (std::string name : {"date", "date->add", "serialize"}) {
    Outcome doc = run_shell({"--doc", name});
    Outcome help = run_text("help('" + name + "')");
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.out, doc.out) << name;
  }
  // The type's name without quotes must lead to the same page as the quoted name.
  EXPECT_EQ(run_text("help(date)").out, run_shell({"--doc", "date"}).out);
}

}  // namespace
