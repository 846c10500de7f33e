/*
 * Turns the command line into an Options value in one pass from left to right, and holds the help
 * text. A reader hands out the arguments one at a time, and an option that needs a value takes it
 * from its own text after '=' or from the next argument. Numbers are checked while parsing, and
 * input that cannot be used throws UsageError, so the caller gets either complete Options or none.
 * Scripts add up in the order given, while a repeated single-valued option keeps its last value.
 * Help and version only set flags here; acting on them is left to the caller.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace shell {
namespace {

// Accepts fractions, exponents and moments before 1970, such as -1.5e3, but no leading space or
// plus sign, since from_chars takes neither.
double parse_moment(const std::string& text) {
  double millis = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, millis);
  // Each test catches something else: the error code an empty or non-numeric text, stop != end
  // trailing characters as in 12x, and isfinite the words inf and nan, which from_chars reads as
  // valid doubles.
  if (error != std::errc() || stop != end || !std::isfinite(millis)) {
    throw UsageError("--now wants milliseconds since 1970, not '" + text + "'");
  }
  return millis;
}

int parse_runs(const std::string& text) {
  int runs = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, runs);
  // A count beyond int, such as 3000000000, sets the error code, and 2.5 stops at the point, so
  // both get the same message as 0. Refusing 0 also keeps it free as the default of time_runs.
  if (error != std::errc() || stop != end || runs < 1) {
    throw UsageError("--time wants a count of runs of at least 1, not '" + text + "'");
  }
  return runs;
}

// A cursor over the arguments that only moves forward. It holds views into argv, so argv must
// outlive it; what goes into Options is copied into strings.
class ArgumentReader {
 public:
  // Leaves out argv[0], the program's name, so argc must be at least 1.
  ArgumentReader(int argc, const char* const* argv) : args_(argv + 1, argv + argc) {}

  bool done() const { return next_ >= args_.size(); }
  // Does not check the end: call it only after done() has returned false.
  std::string_view take() { return args_[next_++]; }

  // The value of an option given as "--name VALUE" or "--name=VALUE".
  std::string value_of(std::string_view option, std::string_view inline_value, bool has_inline) {
    // has_inline tells --zone= from --zone: the first gives an empty value, the second takes the
    // next argument.
    if (has_inline) return std::string(inline_value);
    if (done()) throw UsageError(std::string(option) + " needs a value");
    // The next argument is taken whatever it looks like, which is what lets --now -5 work.
    return std::string(take());
  }

 private:
  std::vector<std::string_view> args_;
  size_t next_ = 0;
};

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options options;
  ArgumentReader reader(argc, argv);
  while (!reader.done()) {
    std::string_view arg = reader.take();
    // Has to come before the test for a leading dash, or -- would end up as an unknown option.
    // Everything after it goes to the scripts unread, even another --.
    if (arg == "--") {
      while (!reader.done()) options.script_args.emplace_back(reader.take());
      break;
    }
    // A lone dash is a script, standard input, and not an option. Parsing goes on after a script,
    // so options may follow it.
    if (arg == "-" || !arg.starts_with("-")) {
      options.scripts.push_back({ScriptInput::Kind::File, std::string(arg)});
      continue;
    }
    size_t equals = arg.find('=');
    // Only long options are split, and at the first '=', so --module=/a=b gives /a=b. A short form
    // like -e=1 stays whole and is refused as unknown.
    bool has_inline = arg.starts_with("--") && equals != std::string_view::npos;
    std::string_view name = has_inline ? arg.substr(0, equals) : arg;
    std::string_view inline_value = has_inline ? arg.substr(equals + 1) : std::string_view();
    if (name == "-h" || name == "--help") {
      options.help = true;
    } else if (name == "-V" || name == "--version") {
      options.version = true;
    } else if (name == "-e") {
      // Texts go into the same list as files, which keeps their order relative to each other.
      options.scripts.push_back({ScriptInput::Kind::Text, reader.value_of(name, {}, false)});
    } else if (name == "--zone") {
      options.zone = reader.value_of(name, inline_value, has_inline);
    } else if (name == "--locale") {
      options.locale = reader.value_of(name, inline_value, has_inline);
    } else if (name == "--module") {
      options.module = reader.value_of(name, inline_value, has_inline);
    } else if (name == "--doc") {
      options.doc = reader.value_of(name, inline_value, has_inline);
    } else if (name == "--now") {
      options.now = parse_moment(reader.value_of(name, inline_value, has_inline));
    } else if (name == "--time") {
      options.time_runs = parse_runs(reader.value_of(name, inline_value, has_inline));
    } else {
      throw UsageError("unknown option " + std::string(arg));
    }
  }
  return options;
}

std::string usage_text() {
  // The delimiter is needed because the text itself contains a parenthesis followed by a quote,
  // which would end a plain raw string. Options are listed by hand, so a change in parse_options()
  // needs one here too.
  return R"usage(usage: tivok9 [options] [script.tk9 | -e TEXT | -]... [-- ARGUMENT...]

Runs tivok9 scripts with the date module loaded. Scripts and -e texts run in
the order given and share their variables; - reads a script from standard
input. With none, standard input is read: at a terminal, a prompt with line
editing, history and Tab completion; else the whole input as one script.
The arguments after -- are the scripts' own: args() gives them as an array
of strings. A first line starting with #! is skipped, so a script can start
with #!/usr/bin/env tivok9 and run as ./report.tk9 -- 2008-03-01.

options:
  -e TEXT        run TEXT as a script (may be repeated)
  --zone ID      default time zone (else TZ, else the system's)
  --locale ID    default locale (else LC_ALL, LC_TIME, LANG, else en_US)
  --module PATH  the module to load (default: date.so beside tivok9, else
                 in ../lib/tivok9 from it)
  --now MS       pin the current moment, in milliseconds since 1970
                 (the environment variable TIVOK9_NOW does the same)
  --time N       run the statements N times after parsing them once, then
                 print each statement's time per run instead of its values
  --doc NAME     print the documentation of a type, method or topic and
                 exit (--doc date, --doc 'date->add', --doc layouts)
  -V, --version  print the versions of the shell, the runtime, the module
                 and ICU, and exit
  -h, --help     print this help and exit

the language:
  // comment                     to the end of the line
  d = date('2008-03-01 12:30')   a variable; nothing is printed
  d->format('%d/%m/%Y')          a statement's value is printed: 01/03/2008
  d->add(-day=3, -hour=2)        keywords -name=value (-name alone: -name=true)
  d->year = 2009                 calls the setter year=
  d->second += 75                getter, operator, setter
  (d + 90)->time                 operators + - * / % == != < <= > >= ! and ( )
  d->isa(::date)                 ::name is a tag
  help(date), help('date->add')  the documentation, as --doc prints it
  help('layouts')                also 'patterns', '%codes', 'zones', 'examples'
  args()                         the arguments after --, as strings
  exit(3)                        ends the script with status 3 (exit, quit)
  Literals: 42, 1.5, 1e3, 'text' or "text" (\n \t \\ \' \" \uXXXX),
  true, false, null, void. Statements end at a line break or ';', except
  while a parenthesis is open or after a line that ends with an operator,
  ',' or '->': then the statement goes on on the next line. Method names
  ignore letter case; variable names do not.

errors:
  A failing statement prints SOURCE:LINE: error CODE: MESSAGE on standard
  error, the call that failed, the line and a caret under the call, and the
  script goes on with the next statement.

prompt:
  Arrows and Emacs keys edit the line; up and down walk the history, kept in
  $TIVOK9_HISTORY (default ~/.tivok9_history; set it empty to keep none);
  Tab completes variables, method names after ->, type names after ::,
  keywords inside a call, zone IDs after timezone = ' and help topics;
  an unfinished statement asks for more with ...; Ctrl-C drops the line
  or the unfinished statement; exit, quit or Ctrl-D leave. Long help goes
  through $PAGER (default less -FRX).

examples:
  tivok9 examples/tour.tk9
  tivok9 -e "date('2008-03-01')->format('EEEE')"
  tivok9 --zone Asia/Tokyo -e "date(0)->hour"
  echo "date()->year" | tivok9
  tivok9 --doc 'date->add'

exit status: 0 when every statement ran, 1 when any failed, n after
exit(n), 2 when the command line, the zone, the locale or the module could
not be used. Leaving the prompt gives 0 (or n after exit(n)).
)usage";
}

}  // namespace shell
