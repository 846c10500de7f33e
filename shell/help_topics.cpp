/*
 * Builds the help topics as text pages, mixing fixed prose with tables whose results come from
 * live calls on the date module. A request enters by name, is matched against the page table and
 * runs that page's function, so nothing is computed until a topic is asked for. The pages with
 * tables each create their own Module, whose interpreter lasts as long as the page is being
 * written, and collect their output in a string stream. The list of names and summaries is taken
 * from the same table, so a new topic needs one entry there and a function.
 */
#include "help_topics.h"

#include <algorithm>
#include <sstream>

#include "tivok9/runtime.h"

namespace shell {
namespace {

using tivok9::Value;

// An afternoon hour and one-digit fields make the patterns tell apart: H gives 14 where h gives 2,
// and dd gives 01 where d gives 1. A morning hour would show the same number for both clocks.
constexpr const char* kSampleText = "2008-03-01 14:05:09";

// Calls on the loaded module, for the examples a topic shows.
class Module {
 public:
  // The text goes in as a string value and is not parsed as script, so quotes in it need no
  // escaping. A failure in the call passes through to the caller.
  Value date(const std::string& text) {
    return interp_.call_free(tag(u"date"), {Value::string(tivok9::utf16(text))});
  }
  // Calls the member and returns its result as display text, whatever its type; that is why a
  // boolean is later compared with "true". The arguments arrive in a vector taken by value, so
  // they can be moved into the runtime's own argument list.
  std::string call(const Value& target, const char16_t* method, std::vector<tivok9::Arg> args = {}) {
    tivok9::Args values;
    for (tivok9::Arg& arg : args) values.push_back(std::move(arg));
    return tivok9::utf8(tivok9::display_string(interp_, interp_.call_member(target, tag(method), values)));
  }
  std::string format(const Value& d, const std::string& pattern) {
    return call(d, u"format", {Value::string(tivok9::utf16(pattern))});
  }

 private:
  static tivok9::Tag tag(const char16_t* name) { return tivok9::intern(name); }
  tivok9::Interp interp_;
};

// Fills a table cell to the given width. Text that already reaches the width gets two spaces
// instead, so the next column never touches it, and the unsigned subtraction cannot wrap round.
// "yyyy" at width 8 gets four spaces. The width counts bytes.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text + "  " : text + std::string(width - text.size(), ' ');
}

// What date(text) makes of each text: the moment and the pattern that read
// it, or that it is cleared.
void print_readings(Module& module, const std::vector<std::string>& texts, std::ostream& out) {
  for (const std::string& text : texts) {
    std::string shown;
    // The try covers one text at a time, so a failure becomes that row's result and the remaining
    // rows are still printed.
    try {
      Value d = module.date(text);
      // The single quotes are part of the member names being interned here. The cleared test comes
      // first because a cleared date has no moment or pattern worth showing.
      shown = module.call(d, u"'clear'") == "true"
                  ? "cleared"
                  : module.format(d, "yyyy-MM-dd HH:mm:ss") + "   " + module.call(d, u"'format'");
    } catch (const tivok9::Failure& failure) {
      shown = "fails: " + tivok9::utf8(failure.message());
    }
    // The longest text passed in, the RFC 850 one, takes 34 characters with its quotes, so 36
    // keeps the results aligned. A longer text would push its own result to the right.
    out << "    " << padded("'" + text + "'", 36) << shown << '\n';
  }
}

// The prose is fixed, while the two tables show what the loaded module really does. A change in
// the order or the set of layouts therefore needs the prose edited by hand; the tables follow by
// themselves.
std::string layouts() {
  Module module;
  std::ostringstream out;
  out << "date(text) reads a text without a pattern by trying layouts in order; the first\n"
         "that reads it wins and becomes the date's own format (d->'format'). With\n"
         "-format=PATTERN only that pattern is tried. date('') is now.\n"
         "\n"
         "First, one row of candidate patterns chosen by the characters of the text:\n"
         "  1. '-' and ':'   yyyy-MM-dd'T'HH:mm:ss, yyyy-MM-dd'T'HH:mm, yyyy-MM'T'HH:mm:ss,\n"
         "                   yyyy-MM'T'HH:mm, then the same with a space for 'T'\n"
         "  2. '/' and ':'   MM/dd/yyyy HH:mm:ss, MM/dd/yyyy HH:mm, MM/yyyy HH:mm:ss,\n"
         "                   MM/yyyy HH:mm, then the same with hh ... a (12-hour clock)\n"
         "  3. '-'           yyyy-MM-dd, yyyy-MM\n"
         "  4. '/'           MM/dd/yyyy, yyyy/MM\n"
         "  5. ':'           yyyyMMdd'T'HH:mm:ss ... yyyyMM'T'HH:mm, hh:mm:ss a, hh:mm a,\n"
         "                   HH:mm:ss, HH:mm, EEE, d MMM yyyy HH:mm:ss Z,\n"
         "                   d MMM yyyy HH:mm:ss Z, EEE MMM d HH:mm:ss z yyyy\n"
         "  6. otherwise     yyyyMMddHHmmss, yyyyMMdd'T'HHmmss, yyyyMMdd'T'HHmm,\n"
         "                   yyyyMMdd'T'HH, yyyyMMdd, yyyyMM, yyyy\n"
         "A trailing Z means GMT; a zone left after the date (PST, +0100, +01:00,\n"
         "GMT+01:00, a zone name) is read and added to the format.\n"
         "\n";
  // The texts follow the numbered rows above: three for row 1, then two each for rows 2 to 6, and
  // last a trailing Z and a zone name. "20080301T12:30" belongs to row 5, since it has a colon but
  // neither a dash nor a slash.
  print_readings(module,
                 {"2008-03-01T12:30:45", "2008-03-01 12:30", "2008-03 12:30", "03/01/2008 12:30:45",
                  "03/01/2008 01:30 PM", "2008-03-01", "2008-03", "03/01/2008", "2008/03", "12:30",
                  "20080301T12:30", "20080301", "2008", "2008-03-01T12:30:45Z", "2008-03-01 12:30:45 PST"},
                 out);
  out << "\n"
         "Then, for a text no row reads: the mail and web forms (RFC 2822, RFC 850,\n"
         "ctime), ISO 8601 ordinal and week dates, basic times and offsets, an hour\n"
         "alone after T, yyyy/MM/dd and yyyy.MM.dd, dates with the four-digit year last\n"
         "in the order of the locale's short date, month names, am/pm without minutes,\n"
         "an era after the year, fractions of seconds, and zone IDs or unambiguous\n"
         "abbreviations after a date:\n"
         "\n";
  // Several texts name the same day in different ways: 2008-061 is day 61 of a leap year, 31 + 29
  // + 1, so March 1, and 2008-W09-6 is the Saturday of ISO week 9, also March 1. The last text is
  // there to show the cleared result that the next paragraph explains.
  print_readings(
      module,
      {"Sat, 01 Mar 2008 12:30:45 -0800", "Saturday, 01-Mar-08 12:30:45 GMT", "Sat Mar  1 12:30:45 2008",
       "2008-061", "2008-W09-6", "2008-03-01T12", "2008.03.01", "1 March 2008", "March 1, 2008",
       "2008-03-01 3 PM", "2008-03-01 12:30:45.250", "2008-03-01 12:30 Europe/Berlin", "not a date"},
      out);
  out << "\n"
         "A text no layout reads gives no error but a cleared date: d->'clear' is true,\n"
         "and format() gives ''. Test for it before using the date:\n"
         "    d = date('not a date'); d->'clear'             true\n"
         "help('patterns') tells the letters of a pattern.\n";
  return out.str();
}

// One table row. The pattern serves both as the label in the first column and as the argument to
// format, so it must be valid by itself.
struct Letter {
  const char* pattern;
  const char* meaning;
};

std::string patterns() {
  static const Letter letters[] = {
      {"yyyy", "year"},
      {"yy", "year, two digits"},
      {"Y", "year of the week of year"},
      {"G", "era"},
      {"Q", "quarter"},
      {"M", "month"},
      {"MM", "month, two digits"},
      {"MMM", "month, abbreviated name"},
      {"MMMM", "month, full name"},
      {"w", "week of year"},
      {"W", "week of month"},
      {"d", "day of month"},
      {"dd", "day of month, two digits"},
      {"D", "day of year"},
      {"F", "day of week in month (2nd Saturday: 2)"},
      {"E", "day of week, abbreviated"},
      {"EEEE", "day of week, full name"},
      {"e", "day of week as a number, as the locale counts"},
      {"a", "AM or PM"},
      {"h", "hour 1-12"},
      {"hh", "hour 01-12"},
      {"H", "hour 0-23"},
      {"HH", "hour 00-23"},
      {"k", "hour 1-24"},
      {"K", "hour 0-11"},
      {"mm", "minute, two digits"},
      {"ss", "second, two digits"},
      {"SSS", "fraction of a second"},
      {"A", "milliseconds in the day"},
      {"z", "zone, abbreviated"},
      {"zzzz", "zone, full name"},
      {"Z", "offset, -0800"},
      {"ZZZZZ", "offset, -08:00"},
      {"VV", "zone ID"},
      {"'at'", "text in quotes is shown as it is ('' is a quote)"},
  };
  Module module;
  // One sample date serves the whole table, so the rows can be compared with each other.
  Value sample = module.date(kSampleText);
  std::ostringstream out;
  out << "format(PATTERN), date(text, -format=PATTERN) and parse take LDML patterns:\n"
         "letters stand for fields, repeated for a longer form; other letters must be\n"
         "quoted. Each shown for date('"
      << kSampleText << "'):\n\n";
  for (const Letter& letter : letters) {
    // The middle column is worked out by the module, so names of months, days and zones come out
    // in the current locale. Only the meaning is fixed text.
    out << "    " << padded(letter.pattern, 8) << padded(module.format(sample, letter.pattern), 24)
        << letter.meaning << '\n';
  }
  // With English names this gives "Saturday 1 March 2008 at 14:05". The quotes round at keep its
  // letters from being read as fields.
  out << "\nFor example d->format(\"EEEE d MMMM yyyy 'at' HH:mm\") gives "
      << module.format(sample, "EEEE d MMMM yyyy 'at' HH:mm")
      << ".\n"
         "-locale=locale('fr_FR') names the language of the names. help('%codes')\n"
         "tells the older %-codes, which work too.\n";
  return out.str();
}

// The legacy codes are the module's: each candidate is asked of fixformat,
// and those it changes are the codes there are.
std::string legacy_codes() {
  Module module;
  Value sample = module.date(kSampleText);
  std::ostringstream out;
  out << "Formats may use the %-codes of earlier releases; fixformat turns them into\n"
         "patterns, and format, parse and date(text, -format=...) do so themselves.\n"
         "A %- code drops leading zeros. Each shown with its pattern and for\n"
         "date('"
      << kSampleText << "'):\n\n";
  // Candidates, not a list of known codes: a letter that fixformat leaves alone simply gets no
  // row. A new code shows up here only if its letter is in this string.
  const std::string letters = "%_DQqrTdhHMmpSwWyYzaAbB";
  // The outer loop is over the modifier, so all plain codes are listed before the first %- one.
  // With 23 letters that makes 46 candidates.
  for (const char* modifier : {"", "-"}) {
    for (char letter : letters) {
      std::string code = std::string("%") + modifier + letter;
      std::string pattern = module.call(sample, u"fixformat", {Value::string(tivok9::utf16(code))});
      // For the empty modifier *modifier is the terminating zero, so the second test takes effect
      // only in the "-" round. It keeps "%-%" and "%-_" out of the table even if fixformat changes
      // them.
      if (pattern == code || (*modifier && (letter == '%' || letter == '_'))) continue;
      // Neither of these two stands for a date field, so they get a note instead of a formatted
      // value. The others pass the code itself to format, not the pattern, which exercises the
      // conversion that format does.
      std::string shown = letter == '_'   ? "(%_d is read as %d)"
                          : letter == '%' ? "(a percent sign)"
                                          : module.format(sample, code);
      out << "    " << padded(code, 6) << padded(pattern, 18) << shown << '\n';
    }
  }
  out << "\nText around the codes is used as pattern text: quote letters ('Week' %W).\n"
         "For example d->format('%A, %B %-d, %Y') gives "
      << module.format(sample, "%A, %B %-d, %Y") << ".\n";
  return out.str();
}

// Fixed text without a module call, so its examples are not worked out and must be kept in step
// with the module by hand.
std::string zones() {
  return "A date is a moment shown in a zone. New dates take the default zone (--zone,\n"
         "else TZ, else the system's); d->timezone reads the ID.\n"
         "\n"
         "    d->timezone = 'Asia/Tokyo'   moves the date into the zone: it stays the same\n"
         "                                 moment, and its fields and text now show the\n"
         "                                 wall clock there\n"
         "    d->gmt = true                the same with 'GMT'\n"
         "    d->gmt = false               back to the default zone (not the one before)\n"
         "    d->dst                       true while daylight saving time is in effect\n"
         "    d->zoneOffset, d->dstOffset  the offsets in milliseconds\n"
         "\n"
         "To read a wall clock of another zone, put the zone in the text\n"
         "(date('2008-03-01 12:30 Europe/Berlin'), date('2008-03-01T12:30:00+01:00')),\n"
         "or set the fields after the zone change. Zone IDs are ICU's: Region/City\n"
         "(Europe/Berlin, America/New_York), UTC, GMT, GMT+01:00. Tab completes them\n"
         "after timezone = '; a mistyped one gets the nearest IDs.\n"
         "\n"
         "Example:\n"
         "    d = date('2008-03-01 12:00')\n"
         "    d->timezone = 'Asia/Tokyo'\n"
         "    d->asRaw == date('2008-03-01 12:00')->asRaw     true: the same moment\n";
}

// Also fixed text. It refers to other topics by name, so renaming one in the page table means
// changing it here too.
std::string examples() {
  return "Common tasks, d being a date (help('layouts'), help('patterns') and\n"
         "help('zones') tell more):\n"
         "\n"
         "  read a date            d = date('2008-03-01 12:30')\n"
         "  read with a pattern    d = date('01.03.2008', -format='dd.MM.yyyy')\n"
         "  make one from parts    d = date(-year=2008, -month=3, -day=1)\n"
         "  now, today             date(); date()->format('yyyy-MM-dd')\n"
         "  from seconds           date(1204373400)\n"
         "  write it               d->format('EEEE d MMMM yyyy')\n"
         "  in another language    d->format('EEEE d MMMM', -locale=locale('fr_FR'))\n"
         "  did the text read?     date('not a date')->'clear'        true when it did not\n"
         "  one field              d->year; d->dayOfWeek; d->get(-dayOfYear)\n"
         "  change a field         d->day = 15; d->month += 1\n"
         "  move it                d->add(-day=3, -hour=2); d->subtract(-month=1)\n"
         "  days between           d->daysBetween(date('2008-12-25'))\n"
         "  difference             d->difference(date('2008-12-25'), -month)\n"
         "  compare                d < date('2008-12-25')\n"
         "  seconds since 1970     d->asInteger\n"
         "  another zone           d->timezone = 'Europe/Berlin'; d->hour\n"
         "  arguments of a script  args()            (tivok9 report.tk9 -- 2008-03-01)\n"
         "  end a script           exit(3)\n"
         "\n"
         "examples/*.tk9 are whole scripts: tivok9 examples/tour.tk9.\n";
}

struct TopicPage {
  HelpTopic topic;
  // A function instead of finished text, so that listing the topics runs no date calls.
  std::string (*text)();
};

const std::vector<TopicPage>& pages() {
  // Built on the first call and kept until exit. The order here is the order of the overview, and
  // each name is matched literally, so the percent sign belongs to "%codes".
  static const std::vector<TopicPage> all = {
      {{"layouts", "the texts date(text) reads, in the order it tries them"}, layouts},
      {{"patterns", "the letters of format patterns (yyyy-MM-dd)"}, patterns},
      {{"%codes", "the older %-codes (%Y-%m-%d) and their patterns"}, legacy_codes},
      {{"zones", "what timezone = and gmt = do to a date"}, zones},
      {{"examples", "common tasks, one line each"}, examples},
  };
  return all;
}

}  // namespace

const std::vector<HelpTopic>& help_topics() {
  // Copies the names and summaries out of the page table once. The static keeps the returned
  // reference valid for callers, and calling pages() from the initializer makes sure that table
  // exists first.
  static const std::vector<HelpTopic> topics = [] {
    std::vector<HelpTopic> list;
    for (const TopicPage& page : pages()) list.push_back(page.topic);
    return list;
  }();
  return topics;
}

std::optional<std::string> help_topic_text(const std::string& name) {
  // The match is exact and case-sensitive: "Layouts" finds nothing.
  auto page = std::ranges::find_if(pages(), [&](const TopicPage& p) { return p.topic.name == name; });
  if (page == pages().end()) return std::nullopt;
  // The page is written anew on every call and not cached, so its tables follow a zone or locale
  // changed since the last request.
  return page->text();
}

}  // namespace shell
