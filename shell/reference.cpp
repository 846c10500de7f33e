/*
 * Finds help text for methods registered without documentation. A table of handwritten pages is
 * searched with a key made of the owner's name, an arrow and the method's registered name from
 * method_name. A setter without a page of its own gets one composed from the name of its getter,
 * so plain field setters need no entry in the table. The caller receives its own copy of the page,
 * or nothing.
 */
#include "reference.h"

#include <algorithm>
#include <cctype>

#include "signature.h"

namespace shell {
namespace {

// Texts of different length are unequal. The parameters are unsigned char because std::tolower is
// undefined for most negative values, which a plain char from a UTF-8 name could hold.
bool same_name(const std::string& a, const std::string& b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// An entry's method text must match the key that reference_for builds, with the quotes and
// trailing = that belong to the method's name; only letter case may differ. An entry spelled
// otherwise is not found by that search.
const std::vector<MethodReference>& method_references() {
  // Built by the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<MethodReference> pages = {
      {"date->'clear'", "true when the date is cleared: no layout read its text",
       "date('no date here')->'clear'"},
      {"date->'clear'=",
       "marks the date cleared or not (the formatting methods print nothing for a cleared date)",
       "d = date('2008-03-01'); d->'clear' = false"},
      {"date->'format'", "the date's own output format: the pattern that read its text, or the one set",
       "date('03/01/2008')->'format'"},
      {"date->'format'=", "sets the date's own output format, as setformat does",
       "d = date('2008-03-01'); d->'format' = 'd MMMM yyyy'; d"},
      {"date->onCreate",
       "date(-year=, -month=, ...) makes a date from named parts; parts left out are today's",
       "date(-year=2008, -month=3, -day=1, -hour=9)"},
      {"date->acceptDeserializedElement",
       "takes back one element that serializationElements gave (used by deserialize)",
       "deserialize(serialize(date('2008-03-01')))"},
      {"date->serializationElements", "the elements serialize() writes for the date",
       "date('2008-03-01')->serializationElements"},
      {"date->parse", "reads a text into this date with one pattern; true when it read something",
       "d = date(); d->parse('01.03.2008', -format='dd.MM.yyyy'); d"},
      {"date->format", "the date as text: in its own format, or in a pattern (LDML letters or %codes)",
       "date('2008-03-01 12:30')->format('EEEE d MMMM yyyy, HH:mm', -locale=locale('fr_FR'))"},
      {"date->difference",
       "the span from this date to another: a duration, or whole units with -day, -month, ...",
       "date('2008-03-01')->difference(date('2008-12-25'), -day)"},
      {"date->rawdiff",
       "whole units of a field (a ucal_ constant) between this date and a moment in milliseconds",
       "date('2008-03-01')->rawdiff(date('2008-12-25')->asRaw, ucal_month())"},
      {"date->getformat", "the date's own output format, as ->'format' reads it",
       "date('03/01/2008')->getformat"},
      {"date->setformat", "sets the date's own output format (a pattern or %codes), used when it is printed",
       "d = date('2008-03-01'); d->setformat('%d.%m.%Y'); d"},
      {"date->subtract",
       "moves the date back by fields (-day=3, -hour=2) or by seconds; changes the date itself",
       "d = date('2008-03-01'); d->subtract(-day=1); d"},
      {"date->time", "the time of day as HH:mm:ss", "date('2008-03-01 12:30')->time"},
      {"date->+", "d + seconds (an integer) or d + a duration: a date that much later",
       "date('2008-03-01') + 3600"},
      {"date->-", "d1 - d2: the duration between two dates", "date('2008-03-02') - date('2008-03-01')"},
      {"date->timezone=", "moves the date into another zone by ID (see help('zones'))",
       "d = date('2008-03-01 12:00'); d->timezone = 'Asia/Tokyo'; d->hour"},
      {"date->gmt", "true when the date's zone is GMT", "date('2008-03-01T12:00:00Z')->gmt"},
      {"date->gmt=", "true moves the date to GMT; false moves it to the default zone",
       "d = date('2008-03-01'); d->gmt = true; d->timezone"},
      {"date->dst", "true while daylight saving time is in effect at the date", "date('2008-07-01')->dst"},
      {"date->month",
       "the month as a number, or its name with -long or -short, or its count of days with -days",
       "date('2008-02-10')->month(-long)"},
      {"date->era=", "sets the era (1 AD, 0 BC in the Gregorian calendar)",
       "d = date('2008-03-01'); d->era = 0; d->era"},
      {"date->AMPM=", "sets the half of the day: 0 for AM, 1 for PM",
       "d = date('2008-03-01 09:00'); d->AMPM = 1; d->hour"},
      {"date->AM=", "true moves the date into the morning, false into the afternoon",
       "d = date('2008-03-01 21:00'); d->AM = true; d->hour"},
      {"date->PM=", "true moves the date into the afternoon, false into the morning",
       "d = date('2008-03-01 09:00'); d->PM = true; d->hour"},
      {"date->firstDayOfWeek=", "sets the day weeks start on (1 Sunday ... 7 Saturday)",
       "d = date('2008-03-01'); d->firstDayOfWeek = 2; d->weekOfYear"},
  };
  return pages;
}

std::optional<MethodReference> reference_for(const tivok9::MethodInfo& method) {
  // The owner test also guards the next step, which reads the owner's name; free methods therefore
  // get no page.
  if (!method.doc.empty() || !method.owner || method.visibility != tivok9::kPublic) return std::nullopt;
  std::string key = tivok9::utf8(method.owner->name->name()) + "->" + method_name(method);
  for (const MethodReference& page : method_references()) {
    // The table is searched before the setter rule below, so a handwritten page wins: date->gmt=
    // gets its own text about zones, not the general one about ranges.
    if (same_name(page.method, key)) return page;
  }
  // A field setter: what its getter reads, set.
  if (!key.ends_with('=')) return std::nullopt;
  // For date->hour= the text after the first arrow is hour=, and dropping its last character
  // leaves hour, so the example ends in d->hour += 1; d. The arrow is always found, since the key
  // was built with one.
  std::string getter = key.substr(key.find("->") + 2);
  getter.pop_back();
  // The composed page carries the method's registered spelling, while a page from the table keeps
  // the table's.
  return MethodReference{key,
                         "sets the field that ->" + getter + " reads; a value past its range carries over",
                         "d = date('2008-03-01 12:30'); d->" + getter + " += 1; d"};
}

}  // namespace shell
