// The shell as script interpreters are used: installed and run from
// anywhere, --version, #! scripts with arguments, exit statuses, statements
// over several lines, hints for common mistakes, and whatever TZ holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "process_helpers.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/tivok9_dir_XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Outcome run_make(const std::string& target, const fs::path& destdir) {
  return run_program("/usr/bin/make",
                     {"-s", "-C", TIVOK9_SOURCE_DIR, target, "BUILD=" TIVOK9_BUILD_DIR,
                      "DESTDIR=" + destdir.string(), "PREFIX=/opt/tivok9"},
                     {},
                     {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")});
}

TEST(Install, InstalledShellRunsFromAnyFolderAndUninstallRemovesIt) {
  TempDir destdir;
  Outcome installed = run_make("install", destdir.path());
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
  fs::path prefix = destdir.path() / "opt/tivok9";
  fs::path shell = prefix / "bin/tivok9";
  for (const fs::path& file : {shell, prefix / "lib/libtivok9_runtime.so", prefix / "lib/tivok9/date.so"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  // Run from another folder, the build tree out of the way.
  Outcome version = run_program(shell, {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_HAS(version.out, "runtime 0.9.0 (" + (prefix / "bin/../lib/libtivok9_runtime.so").string() + ")\n");
  EXPECT_HAS(version.out, "module date 0.9.0 (" + (prefix / "lib/tivok9/date.so").string() + ")\n");
  EXPECT_EQ(run_program(shell, {"-e", "date(0)->year"}).out, "1969\n");

  // A symlink elsewhere finds everything through the file it points at.
  TempDir elsewhere;
  fs::create_symlink(shell, elsewhere.path() / "tivok9");
  EXPECT_EQ(run_program(elsewhere.path() / "tivok9", {"-e", "date(0)->year"}).out, "1969\n");

  // A copy without its library, or with the library but no module, says what it misses.
  TempDir copies;
  fs::create_directories(copies.path() / "bin");
  fs::copy_file(shell, copies.path() / "bin/tivok9");
  EXPECT_HAS(run_program(copies.path() / "bin/tivok9", {"-e", "1"}).err, "libtivok9_runtime.so");
  fs::create_directories(copies.path() / "lib");
  fs::copy_file(prefix / "lib/libtivok9_runtime.so", copies.path() / "lib/libtivok9_runtime.so");
  Outcome no_module = run_program(copies.path() / "bin/tivok9", {"-e", "1"});
  EXPECT_EQ(no_module.status, 2);
  EXPECT_EQ(no_module.err, "tivok9: cannot find the date module: looked for " +
                               (copies.path() / "bin/date.so").string() + " and " +
                               (copies.path() / "lib/tivok9/date.so").string() +
                               " (give its path with --module PATH)\n");

  Outcome removed = run_make("uninstall", destdir.path());
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_FALSE(fs::exists(shell));
  EXPECT_FALSE(fs::exists(prefix / "lib/libtivok9_runtime.so"));
  EXPECT_FALSE(fs::exists(prefix / "lib/tivok9"));
}

TEST(Version, NamesEveryPartAndTheFilesTheyCameFrom) {
  for (const char* option : {"--version", "-V"}) {
    Outcome r = run_shell({option});
    EXPECT_EQ(r.status, 0) << option;
    std::string shell_dir = fs::path(TIVOK9_SHELL_PATH).parent_path().string();
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "tivok9 0.9.0");
    EXPECT_HAS(r.out, "\nruntime 0.9.0 (" + shell_dir + "/libtivok9_runtime.so)\n");
    EXPECT_HAS(r.out, "\nmodule date 0.9.0 (" + shell_dir + "/date.so)\n");
    EXPECT_HAS(r.out, "\nICU 72.");
    EXPECT_HAS(r.out, ", time zone data 20");
  }
}

// The kernel runs the #! line; the shell skips it and the arguments after -- reach the script.
TEST(Scripts, ShebangScriptRunsDirectlyWithItsArguments) {
  TempDir dir;
  fs::create_symlink(TIVOK9_SHELL_PATH, dir.path() / "tivok9");
  fs::path script = dir.path() / "report.tk9";
  std::ofstream(script) << "#!/usr/bin/env tivok9\nargs()\nd = date(args()->get(2)); d->dayOfWeek\nnope\n";
  fs::permissions(script, fs::perms::owner_all);
  Outcome r =
      run_program(script, {"--", "-e", "2008-03-01"}, {}, {"PATH=" + dir.path().string() + ":/usr/bin:/bin"});
  EXPECT_EQ(r.out, "(-e, 2008-03-01)\n7\n");
  EXPECT_HAS(r.err, "report.tk9:4: error -9900: Unknown variable 'nope'");  // the #! line still counts
  EXPECT_EQ(r.status, 1);
}

TEST(Scripts, ArgsGivesTheArgumentsAfterTheDoubleDashAsStrings) {
  EXPECT_EQ(run_shell({"-e", "a = args(); a->size; a->get(1)->isa(::string)", "--", "1", "b c", ""}).out,
            "3\ntrue\n");
  EXPECT_EQ(run_shell({"-e", "args()->size"}).out, "0\n");
  EXPECT_HAS(run_shell({"-e", "args(1)"}).err, "args() takes no argument");
}

TEST(Scripts, ExitEndsTheRunWithItsStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{"-e", "'before'; exit(3); 'after'", "-e", "'next source'"}, 3, "before\n"},
      {{"-e", "nope", "-e", "exit()"}, 0, ""},  // exit() is 0 even after a failure
      {{"-e", "quit(255)"}, 255, ""},
      {{"-e", "exit(256); 'goes on'"}, 1, "goes on\n"},
      {{"-e", "exit('3'); 'goes on'"}, 1, "goes on\n"},
  };
  for (const Case& c : cases) {
    Outcome r = run_shell(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
  EXPECT_HAS(run_shell({"-e", "exit(-1)"}).err, "exit takes no argument or a status from 0 to 255");
}

// A statement goes on while a parenthesis is open or a line ends with an
// operator, ',' or '->'; reports name the line the failing call is on.
TEST(Scripts, StatementsContinueOverLines) {
  struct Case {
    std::string text;
    std::string out;
  };
  const Case cases[] = {
      {"1 +\n2", "3\n"},
      {"x =\n  6 *\n  7; x", "42\n"},
      {"date(-year=2008,\n     -month=3,\n     -day=1)->dayOfWeek", "7\n"},
      {"date('2008-03-01')->\n  year", "2008\n"},
      {"(1\n\n+ 2)", "3\n"},
      {"1 + // the rest comes\n2", "3\n"},
      {"1\n- 2", "1\n-2\n"},  // a line that can end, ends: - 2 is a statement of its own
  };
  for (const Case& c : cases) {
    TempFile script(c.text);
    Outcome from_file = run_shell({script.path()});
    EXPECT_EQ(from_file.out, c.out) << c.text;
    EXPECT_EQ(from_file.err, "") << c.text;
    EXPECT_EQ(run_shell({"-e", c.text}).out, c.out) << c.text;
  }
  Outcome failing = run_shell({"-e", "date(0)->add(\n  -days=1)"});
  EXPECT_HAS(failing.err, "-e:1: error -9956: Invalid date part: days; did you mean -day?");
  EXPECT_HAS(run_shell({"-e", "1 +"}).err, "-e:1:4: error -9980: expected an expression, found end of input");
}

// Every common mistake gets the fix named after the message.
TEST(Hints, EachMistakeGetsTheFix) {
  struct Case {
    std::string text;
    std::string hint;
  };
  const Case cases[] = {
      {"date(0)->add(-days=1)", "Invalid date part: days; did you mean -day?"},
      {"date(0)->roll(-mnth=1)", "Invalid date part: mnth; did you mean -month?"},
      {"date(-yaer=2008)", "No method date that accepts (-yaer=integer); did you mean -year?; date has: "},
      {"date('2008', -formt='yyyy')", "; did you mean -format?; date has: "},
      {"date(0)->parse('2008', -formt='yyyy')", "; did you mean -format?; date->parse has: "},
      {"date(0)->month(-lng)", "; did you mean -long?; date->month has: "},
      {"date(0)->format('yyyy', -locale='fr_FR')", "; write -locale=locale('fr_FR'); date->format has: "},
      {"date(0)->format('yyyy', 'fr_FR')", "; write locale('fr_FR'); date->format has: "},
      {"date(0)->daysBetween('2008-01-01')", "; write date('2008-01-01'); date->daysBetween has: "},
      {"date(0) < '2008-03-05'", "Cannot compare date with string; write date('2008-03-05')"},
      {"d = date(0); d->timezone = 'Europe/Berln'",
       "Unknown time zone: Europe/Berln; did you mean Europe/Berlin?"},
      {"d = date(0); d->timezone = 'america/new_yrok'", "did you mean America/New_York?"},
  };
  for (const Case& c : cases) {
    Outcome r = run_shell({"-e", c.text});
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_HAS(r.err, c.hint) << c.text;
  }
  // No hint where the argument is right as it is.
  EXPECT_LACKS(run_shell({"-e", "date('2008', -formt='yyyy')"}).err, "write");
  EXPECT_EQ(run_shell({"--zone", "Europe/Berln", "-e", "1"}).err,
            "tivok9: Unknown time zone: Europe/Berln; did you mean Europe/Berlin? (from --zone)\n");
  EXPECT_EQ(run_shell({"--locale", "frFR", "-e", "1"}).err,
            "tivok9: Unknown locale: frFR; did you mean fr_FR? (from --locale)\n");
}

// TZ never stops the shell: it is read as the C library reads it and made
// a zone ICU names, or replaced by the system zone with one warning.
TEST(Environment, TzIsReadLikeTheCLibraryDoes) {
  TempDir dir;
  fs::copy_file("/usr/share/zoneinfo/Asia/Tokyo", dir.path() / "copy");
  fs::create_symlink("/usr/share/zoneinfo/Europe/Berlin", dir.path() / "link");
  struct Case {
    std::string tz;
    std::string zone;  // what d->timezone shows
  };
  const Case cases[] = {
      {"TZ=", "UTC"},
      {"TZ=Asia/Tokyo", "Asia/Tokyo"},
      {"TZ=:Asia/Tokyo", "Asia/Tokyo"},
      {"TZ=posix/Asia/Tokyo", "Asia/Tokyo"},
      {"TZ=:/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
      {"TZ=" + (dir.path() / "link").string(), "Europe/Berlin"},
      {"TZ=" + (dir.path() / "copy").string(), "Asia/Tokyo"},
      {"TZ=JST-9", "GMT+09:00"},
      {"TZ=<+0530>-5:30", "GMT+05:30"},
  };
  // Copies keep the zone, and gmt = false goes back to the same default.
  const std::string script =
      "d = date(0); d->timezone; date(d)->timezone; d->gmt = true; d->gmt = false; d->timezone";
  for (const Case& c : cases) {
    Outcome r = run_shell({"-e", script}, {}, {c.tz});
    EXPECT_EQ(r.status, 0) << c.tz;
    EXPECT_EQ(r.err, "") << c.tz;
    EXPECT_EQ(r.out, c.zone + "\n" + c.zone + "\ntrue\nfalse\n" + c.zone + "\n") << c.tz;
  }
  std::string system_zone = run_shell({"-e", "date(0)->timezone"}, {}, {"TZ=:/etc/localtime"}).out;
  for (const std::string tz : {"EST5EDT,M3.2.0,M11.1.0", "Nowhere/Else", "/nonexistent/zone", "/etc"}) {
    Outcome r = run_shell({"-e", "date(0)->timezone"}, {}, {"TZ=" + tz});
    EXPECT_EQ(r.status, 0) << tz;
    EXPECT_EQ(r.out, system_zone) << tz;
    EXPECT_EQ(r.err.substr(0, r.err.find(';')), "tivok9: TZ=" + tz + " names no zone this shell can use")
        << tz;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << tz;
  }
  Outcome bad_locale = run_shell({"-e", "locale_default()"}, {}, {"LANG=frFR.UTF-8"});
  EXPECT_EQ(bad_locale.status, 0);
  EXPECT_EQ(bad_locale.out, "en_US\n");
  EXPECT_EQ(bad_locale.err, "tivok9: Unknown locale: frFR; did you mean fr_FR? (from LANG); using en_US\n");
}

// Help names its topics, and every example of the shell's reference runs.
TEST(Help, TopicsAndReferenceExamples) {
  for (const std::string topic : {"layouts", "patterns", "%codes", "zones", "examples"}) {
    Outcome help = run_shell({"-e", "help('" + topic + "')"});
    EXPECT_EQ(help.status, 0) << topic;
    EXPECT_EQ(run_shell({"--doc", topic}).out, help.out) << topic;
    EXPECT_HAS(run_shell({"-e", "help()"}).out, "help('" + topic + "')");
  }
  Outcome codes = run_shell({"--doc", "%codes"});
  EXPECT_HAS(codes.out, "    %Y    yyyy              2008\n");
  EXPECT_HAS(codes.out, "    %-m   M                 3\n");
  EXPECT_HAS(run_shell({"--doc", "patterns"}).out,
             "    EEEE    Saturday                day of week, full name\n");
  EXPECT_HAS(run_shell({"--doc", "layouts"}).out,
             "    '03/01/2008 12:30:45'               2008-03-01 12:30:45   MM/dd/yyyy HH:mm:ss\n");
  EXPECT_HAS(run_shell({"--doc", "layouts"}).out, "    'not a date'");

  Outcome doc = run_shell({"--doc", "date"});
  size_t examples = 0;
  for (size_t at = doc.out.find("example: "); at != std::string::npos;
       at = doc.out.find("example: ", at + 1)) {
    std::string example = doc.out.substr(at + 9, doc.out.find('\n', at) - at - 9);
    Outcome r = run_shell({"-e", example});
    EXPECT_EQ(r.status, 0) << example << "\n" << r.err;
    ++examples;
  }
  EXPECT_GT(examples, 40u);  // one for each method registered without a text
  // Each task of help('examples') runs as written, d being a date.
  std::istringstream tasks(run_shell({"--doc", "examples"}).out);
  for (std::string line; std::getline(tasks, line);) {
    size_t code = line.find_first_not_of(' ', line.find("  ", 2));
    if (!line.starts_with("  ") || code == std::string::npos) continue;
    std::string task = line.substr(code, line.find("  ", code) - code);
    if (task.starts_with("exit")) continue;
    Outcome r = run_shell({"-e", "d = date('2008-03-01 12:30'); " + task});
    EXPECT_EQ(r.status, 0) << task << "\n" << r.err;
  }
  // A registered text is kept as it is, with no page of the shell's beside it.
  Outcome add = run_shell({"--doc", "date->add"});
  EXPECT_LACKS(add.out, "example: ");
}

}  // namespace
