#include "peer_table.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "figures.h"

namespace bench {

namespace {

// Runs of the whole script in each process, the same on every side, and
// processes per side; the table shows the median of the processes.
constexpr int kRuns = 20000;
constexpr int kRepetitions = 7;

// A statement in one language. Where the language has nothing doing the
// row's work, the statement only brings its dates into the state the next
// statements need, and the row has no figure for that language.
struct Code {
  const char* text;
  bool same_work = true;
};
constexpr bool kOtherWork = false;

// One statement of the script, in every language. Each side runs the whole
// list in order, over and over, timing each statement alone.
struct Step {
  const char* state;  // what the date is like when the statement runs; null where it only sets dates up
  Code tivok9, php, python;
  const char* note = "";  // after the tivok9 statement, in the row's name
  double goal_ns = 0;     // an absolute goal in place of "at most the fastest peer"
};

constexpr Code kEmpty{"0"}, kEmptyPhp{";"}, kEmptyPython{"pass"};
constexpr Code kMake{"d = date('2008-03-01 12:30')"}, kMakePhp{"$d = date_create('2008-03-01 12:30')"},
    kMakePython{"d = datetime(2008, 3, 1, 12, 30, tzinfo=LA)"};
constexpr Code kFormat{"d->format('yyyy-MM-dd HH:mm:ss')"}, kFormatPhp{"$d->format('Y-m-d H:i:s')"},
    kFormatPython{"d.strftime('%Y-%m-%d %H:%M:%S')"};
constexpr Code kAdd{"d->add(-day=1)"}, kAddPhp{"$d->modify('+1 day')"},
    kAddPython{"d = d + timedelta(days=1)"};
constexpr Code kCalendarPhp{"$c = IntlCalendar::fromDateTime('2008-03-01 12:30', 'en_US')"};
constexpr Code kDay{"d->day"}, kDayPhp{"$c->get(IntlCalendar::FIELD_DAY_OF_MONTH)"}, kDayPython{"d.day"};
constexpr Code kSetDay{"d->day = 10"}, kSetDayPhp{"$c->set(IntlCalendar::FIELD_DAY_OF_MONTH, 10)"},
    kSetDayPython{"d = d.replace(day=10)"};
constexpr Code kLater{"e = date('2108-03-01 12:30')"}, kLaterPhp{"$e = date_create('2108-03-01 12:30')"},
    kLaterPython{"e = datetime(2108, 3, 1, 12, 30, tzinfo=LA)"};
constexpr Code kSpan{"d->daysBetween(e)"}, kSpanPhp{"$d->diff($e)->days"}, kSpanPython{"(e - d).days"};
constexpr Code kNow{"date()"}, kNowPhp{"new DateTime()"}, kNowPython{"datetime.now(LA)"};
constexpr Code kText{"s = 'x'"}, kObjectPhp{"$a = new ArrayObject()"};
constexpr Code kCall{"s->size"}, kCallPhp{"$a->count()"}, kCallPython{"s.isascii()"};

// The empty statement comes first: each side's time for it is taken off
// every other statement of the same process.
const Step kScript[] = {
    {nullptr, kEmpty, kEmptyPhp, kEmptyPython},
    // A date read from text, formatted, shifted a day and formatted again.
    {"makes", kMake, kMakePhp, {kMakePython.text, kOtherWork}},
    {"made", kFormat, kFormatPhp, kFormatPython},
    {"resolved", kFormat, kFormatPhp, kFormatPython},
    {"resolved", kAdd, kAddPhp, kAddPython},
    {"changed", kFormat, kFormatPhp, kFormatPython},
    // A fresh date's fields, read, set and read again.
    {nullptr, kMake, kCalendarPhp, kMakePython},
    {"made", kDay, kDayPhp, kDayPython},
    {"resolved", kDay, kDayPhp, kDayPython},
    {"resolved", kSetDay, kSetDayPhp, kSetDayPython},
    {"changed", kDay, kDayPhp, kDayPython},
    // Two fresh dates a century apart.
    {nullptr, kMake, kMakePhp, kMakePython},
    {nullptr, kLater, kLaterPhp, kLaterPython},
    {"made", kSpan, kSpanPhp, kSpanPython, "  (100 years)"},
    {"resolved", kSpan, kSpanPhp, kSpanPython, "  (100 years)"},
    {"makes", kNow, kNowPhp, kNowPython},
    // A native method that does next to nothing: what a call itself costs.
    {nullptr, kText, kObjectPhp, kText},
    {"", kCall, kCallPhp, kCallPython, "  (a native no-op call)", 5},
};
constexpr size_t kSteps = std::size(kScript);

// Each statement's mean ns per run in one process, in script order.
using Times = std::vector<double>;

// One language: how its statements are timed and read back. The command
// gets the file of statements, one a line.
struct Side {
  const char* name;
  const char* library;  // what its statements use
  Code Step::*code;
  std::string (*command)(const std::string& statements);
  std::optional<Times> (*read)(const std::string& output, std::string& version);
  const char* probe;    // succeeds when the side can run; null: it always can
  const char* missing;  // what is said when the probe fails
};

// The text as one word of a shell command.
std::string quoted(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

std::string tivok9_command(const std::string& statements) {
  return "env -u TIVOK9_NO_FAST_PATHS TZ=America/Los_Angeles " + quoted(TIVOK9_SHELL_PATH) +
         " --zone America/Los_Angeles --locale en_US --time " + std::to_string(kRuns) + " " +
         quoted(statements);
}

std::string php_command(const std::string& statements) {
  return "TZ=America/Los_Angeles php " + quoted(TIVOK9_PEERS_DIR "/harness.php") + " " +
         std::to_string(kRuns) + " < " + quoted(statements);
}

std::string python_command(const std::string& statements) {
  return "TZ=America/Los_Angeles /usr/bin/python3 -I " + quoted(TIVOK9_PEERS_DIR "/harness.py") + " " +
         std::to_string(kRuns) + " < " + quoted(statements);
}

// The lines of `tivok9 --time`: a heading, then for each statement its place,
// its time per run with a unit, and its text.
std::optional<Times> read_time_table(const std::string& output, std::string&) {
  std::istringstream in(output);
  std::string line;
  std::getline(in, line);
  Times times;
  while (std::getline(in, line)) {
    double value = 0;
    char unit[4] = "";
    if (line.ends_with("(failed)") || std::sscanf(line.c_str(), "%*s %lf %3s", &value, unit) != 2)
      return std::nullopt;
    std::string_view u = unit;
    double scale = u == "ns" ? 1 : u == "us" ? 1e3 : u == "ms" ? 1e6 : u == "s" ? 1e9 : 0;
    if (scale == 0) return std::nullopt;
    times.push_back(value * scale);
  }
  return times;
}

// The lines of a harness of bench/peers/: the version, then a number a statement.
std::optional<Times> read_harness(const std::string& output, std::string& version) {
  std::istringstream in(output);
  std::getline(in, version);
  Times times;
  for (std::string line; std::getline(in, line);) {
    char* end = nullptr;
    times.push_back(std::strtod(line.c_str(), &end));
    if (end == line.c_str()) return std::nullopt;
  }
  return times;
}

const Side kSides[] = {
    {"tivok9", "", &Step::tivok9, tivok9_command, read_time_table, nullptr, ""},
    {"PHP", "DateTime, IntlCalendar", &Step::php, php_command, read_harness,
     "php -r 'exit(extension_loaded(\"intl\") ? 0 : 1);' >/dev/null 2>&1",
     "php-cli or php-intl is not installed (apt-get install -y php-cli php-intl)"},
    {"CPython", "datetime, zoneinfo", &Step::python, python_command, read_harness,
     "/usr/bin/python3 -I -c 'import zoneinfo; zoneinfo.ZoneInfo(\"America/Los_Angeles\")' >/dev/null 2>&1",
     "Debian's /usr/bin/python3 with zoneinfo and tzdata is not installed (apt-get install -y python3 "
     "tzdata)"},
};
constexpr size_t kSideCount = std::size(kSides);

struct Outcome {
  bool ran = false;
  std::string note;        // the version, or why the side was skipped
  Times overhead;          // the empty statement's time, each repetition
  std::vector<Times> net;  // each repetition's times, the empty statement's taken off
};

std::optional<std::string> output_of(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int status = pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// One process of a side; false (and the side skipped) when it fails.
bool run_once(const Side& side, const std::string& statements, Outcome& outcome) {
  std::optional<std::string> output = output_of(side.command(statements));
  std::string version;
  std::optional<Times> times = output ? side.read(*output, version) : std::nullopt;
  if (!times || times->size() != kSteps) {
    outcome = {false, "failed: " + side.command(statements), {}, {}};
    return false;
  }
  if (outcome.net.empty() && !version.empty()) outcome.note = version;
  double empty = (*times)[0];
  for (double& t : *times) t -= empty;
  outcome.overhead.push_back(empty);
  outcome.net.push_back(std::move(*times));
  return true;
}

std::string write_statements(const std::filesystem::path& folder, const Side& side) {
  std::filesystem::path file = folder / (std::string(side.name) + ".txt");
  std::ofstream out(file);
  for (const Step& step : kScript) out << (step.*side.code).text << '\n';
  return file.string();
}

// Every side's repetitions, in a new random order of the sides each time, so
// that a slow stretch of a shared host falls on every side alike.
std::vector<Outcome> run_sides() {
  std::vector<Outcome> outcomes(kSideCount);
  std::vector<std::string> files(kSideCount);
  char pattern[] = "/tmp/tivok9_peers_XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("tivok9_bench: a folder for the scripts");
    std::exit(1);
  }
  std::filesystem::path folder = pattern;
  for (size_t s = 0; s < kSideCount; ++s) {
    outcomes[s].ran = !kSides[s].probe || std::system(kSides[s].probe) == 0;
    if (!outcomes[s].ran) outcomes[s].note = kSides[s].missing;
    files[s] = write_statements(folder, kSides[s]);
  }
  std::vector<size_t> order(kSideCount);
  for (size_t s = 0; s < kSideCount; ++s) order[s] = s;
  std::mt19937 shuffle{std::random_device{}()};
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    std::fprintf(stderr, "  script-level rows, repetition %d of %d\n", repetition + 1, kRepetitions);
    std::shuffle(order.begin(), order.end(), shuffle);
    for (size_t s : order)
      if (outcomes[s].ran) outcomes[s].ran = run_once(kSides[s], files[s], outcomes[s]);
  }
  std::filesystem::remove_all(folder);
  return outcomes;
}

// The median over the repetitions of one statement's net time; none when
// the side did not run or has nothing doing the row's work.
std::optional<double> figure(const Outcome& outcome, const Side& side, size_t step) {
  if (!outcome.ran || !(kScript[step].*side.code).same_work) return std::nullopt;
  std::vector<double> values;
  for (const Times& times : outcome.net) values.push_back(times[step]);
  return median(values);
}

std::string number(std::optional<double> value, const char* format = "%.0f") {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

void print_line(const std::string& operation, const std::string& state, const std::vector<std::string>& sides,
                const std::string& ratio, const std::string& goal, const std::string& met) {
  std::printf("%-34s %-9s", operation.c_str(), state.c_str());
  for (const std::string& side : sides) std::printf(" %8s", side.c_str());
  std::printf(" %9s %8s %4s\n", ratio.c_str(), goal.c_str(), met.c_str());
}

void print_row(const Step& step, size_t index, const std::vector<Outcome>& outcomes) {
  std::vector<std::string> cells;
  std::optional<double> ours = figure(outcomes[0], kSides[0], index), fastest;
  for (size_t s = 0; s < kSideCount; ++s) {
    std::optional<double> ns = figure(outcomes[s], kSides[s], index);
    cells.push_back(number(ns));
    if (s > 0 && ns && (!fastest || *ns < *fastest)) fastest = ns;
  }
  std::optional<double> ratio;
  if (ours && fastest && *fastest > 0) ratio = *ours / *fastest;
  std::string goal = step.goal_ns > 0 ? "<= " + number(step.goal_ns) + " ns" : "<= 1";
  std::optional<bool> met;
  if (step.goal_ns > 0 && ours) met = *ours <= step.goal_ns;
  if (step.goal_ns == 0 && ratio) met = *ratio <= 1.0;
  const char* verdict = !met ? "-" : *met ? "yes" : "no";
  print_line(std::string(step.tivok9.text) + step.note, step.state, cells, number(ratio, "%.2f"), goal,
             verdict);
}

void print_notes(const std::vector<Outcome>& outcomes) {
  std::printf(
      "\nns/op: median of %d processes a side, run interleaved, each running the script %d times and\n"
      "timing each statement alone, less the same process's time for the empty statement:\n",
      kRepetitions, kRuns);
  std::string overheads, skipped;
  for (size_t s = 0; s < kSideCount; ++s) {
    std::string& list = outcomes[s].ran ? overheads : skipped;
    if (!list.empty()) list += outcomes[s].ran ? ", " : "; ";
    list += kSides[s].name;
    if (outcomes[s].ran)
      list += std::string(" `") + (kScript[0].*kSides[s].code).text + "` " +
              number(median(outcomes[s].overhead)) + " ns";
    else
      list += ": " + outcomes[s].note;
  }
  std::printf("  %s.\n", overheads.c_str());
  std::printf(
      "state: makes (the statement makes the date), made (right after it was made), resolved\n"
      "(right after its fields were read: the same statement again), changed (right after add or a\n"
      "field set). Zone America/Los_Angeles, locale en_US on every side.\n");
  for (size_t s = 1; s < kSideCount; ++s)
    if (outcomes[s].ran)
      std::printf("%s %s (%s)\n", kSides[s].name, outcomes[s].note.c_str(), kSides[s].library);
  std::printf("skipped: %s\n", skipped.empty() ? "none" : skipped.c_str());
  std::printf(
      "\nthe script, as each side runs it (tivok9 | PHP | CPython); [other work] where a peer has nothing\n"
      "doing the row's work, so that its statement only sets the dates up:\n");
  for (const Step& step : kScript) {
    std::printf("  %-6s", &step == kScript ? "empty" : step.state ? "row" : "set-up");
    for (size_t s = 0; s < kSideCount; ++s) {
      const Code& code = step.*kSides[s].code;
      std::printf("%s%s%s", s ? " | " : " ", code.text, code.same_work ? "" : " [other work]");
    }
    std::printf("\n");
  }
}

}  // namespace

void print_peer_table() {
  std::fflush(stdout);  // the table before this one, ahead of this one's progress on stderr
  std::vector<Outcome> outcomes = run_sides();
  std::printf("\nscript-level rows: ns/op of each statement, through the shell and in its peers\n");
  std::vector<std::string> names;
  for (const Side& side : kSides) names.push_back(side.name);
  print_line("operation", "state", names, "tivok9 /", "goal", "met");
  print_line("", "", std::vector<std::string>(kSideCount), "fastest", "", "");
  for (size_t i = 0; i < kSteps; ++i)
    if (kScript[i].state) print_row(kScript[i], i, outcomes);
  print_notes(outcomes);
}

}  // namespace bench
