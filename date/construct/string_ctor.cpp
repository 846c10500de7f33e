// onCreate(date::string, -format::string, -locale::locale): a date from text,
// read with the caller's pattern or with the first of a few candidate
// layouts chosen by the characters the text holds; and the null creator.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "module/bodies.h"
#include "tivok9/text_key.h"
#include "tivok9/text_shape.h"

namespace date_module::body {

namespace {

using Patterns = std::span<const std::u16string_view>;

// Within each list the most precise layout comes first, so that a shorter
// one never reads just the prefix of a longer text. For the same reason the
// 12-hour layouts go before the 24-hour ones: "03/01/2008 1:30 PM" would
// otherwise be read as 01:30 with the marker left over.
constexpr std::u16string_view kDateAndTimeDashed[] = {
    u"yyyy-MM-dd'T'HH:mm:ss", u"yyyy-MM-dd'T'HH:mm", u"yyyy-MM'T'HH:mm:ss", u"yyyy-MM'T'HH:mm",
    u"yyyy-MM-dd HH:mm:ss",   u"yyyy-MM-dd HH:mm",   u"yyyy-MM HH:mm:ss",   u"yyyy-MM HH:mm",
};
constexpr std::u16string_view kDateAndTimeSlashed[] = {
    u"MM/dd/yyyy hh:mm:ss a", u"MM/dd/yyyy hh:mm a", u"MM/yyyy hh:mm:ss a", u"MM/yyyy hh:mm a",
    u"MM/dd/yyyy HH:mm:ss",   u"MM/dd/yyyy HH:mm",   u"MM/yyyy HH:mm:ss",   u"MM/yyyy HH:mm",
};
constexpr std::u16string_view kDateDashed[] = {u"yyyy-MM-dd", u"yyyy-MM"};
constexpr std::u16string_view kDateSlashed[] = {u"MM/dd/yyyy", u"yyyy/MM"};
constexpr std::u16string_view kTimeOrCompactOrMail[] = {
    u"yyyyMMdd'T'HH:mm:ss", u"yyyyMMdd'T'HH:mm", u"yyyyMM'T'HH:mm:ss", u"yyyyMM'T'HH:mm",
    u"hh:mm:ss a",          u"hh:mm a",          u"HH:mm:ss",          u"HH:mm",
    u"EEE, d MMM yyyy HH:mm:ss Z", u"d MMM yyyy HH:mm:ss Z", u"EEE MMM d HH:mm:ss z yyyy",
};
constexpr std::u16string_view kCompact[] = {
    u"yyyyMMddHHmmss", u"yyyyMMdd'T'HHmmss", u"yyyyMMdd'T'HHmm", u"yyyyMMdd'T'HH",
    u"yyyyMMdd",       u"yyyyMM",            u"yyyy",
};

// Zone designators after a parsed date, by the length of the trimmed text.
constexpr std::u16string_view kZoneGeneric[] = {u"v"};
constexpr std::u16string_view kZoneShort[] = {u"z", u"Z"};
constexpr std::u16string_view kZoneOffset[] = {u"Z", u"zzzz"};
constexpr std::u16string_view kZoneGmtOffset[] = {u"ZZZZ", u"zzzz"};
constexpr std::u16string_view kZoneLong[] = {u"zzzz"};

bool holds(const std::u16string& text, char16_t c) { return text.find(c) != std::u16string::npos; }

// text -> the candidate layouts for the characters it holds.
Patterns candidates_for(const std::u16string& text) {
  bool dash = holds(text, u'-'), slash = holds(text, u'/'), colon = holds(text, u':');
  if (dash && colon) return kDateAndTimeDashed;
  if (slash && colon) return kDateAndTimeSlashed;
  if (dash) return kDateDashed;
  if (slash) return kDateSlashed;
  if (colon) return kTimeOrCompactOrMail;
  return kCompact;
}

// length of a trimmed remainder -> the zone patterns to try on it.
Patterns zones_for(size_t length) {
  switch (length) {
    case 2: return kZoneGeneric;
    case 3: return kZoneShort;
    case 5: case 6: return kZoneOffset;
    case 9: return kZoneGmtOffset;
    default: return kZoneLong;
  }
}

// -> this thread's __date_defhour__ when it is an integer, else void.
Value default_hour(Interp& in) {
  Value hour = thread_variable(in, names.date_defhour, constants.null_);
  return hour.is(Kind::Integer) ? hour : Value();
}

// text, pattern -> characters the engine's parse consumed, 0 when it failed.
// Three positionals do not fit date's own parse, so ucal's takes the call.
int64_t engine_parse(Interp& in, Frame& f, const std::u16string& text, std::u16string_view pattern,
                     const Value& locale) {
  return member(in, f.self, names.parse, {str(text), str(pattern), locale}).as_int();
}

// What a successful candidate left over -> the candidate's pattern extended
// by the zone designator that reads all of it, if one does; anything else
// left over is ignored.
std::u16string with_zone_suffix(Interp& in, Frame& f, std::u16string fmt, const std::u16string& leftover,
                                const Value& locale) {
  Value rest = str(leftover);
  bool blank_first = member(in, rest, names.isWhiteSpace, {integer(1)}).truthy();
  std::u16string sep = blank_first ? u" " : u"";
  rest = member(in, rest, names.trim);
  const std::u16string& zone_text = rest.as_string();
  if (zone_text.empty() || tivok9::equals(in, rest, str(u"Z"))) return fmt;
  for (std::u16string_view zone : zones_for(zone_text.size()))
    if (engine_parse(in, f, zone_text, zone, locale) == static_cast<int64_t>(zone_text.size()))
      return fmt + sep + std::u16string(zone);
  return fmt;
}

// text ends with a "Z", trailing blanks aside -> the time was given in GMT.
// The letter is compared as the leftover "Z" is, ignoring case: a "z" that
// skipped the zone step but left the time local would be hours off. A last
// character of visible ASCII is what trimming keeps last, so only other
// endings ask the host to trim.
bool ends_in_utc_mark(Interp& in, const Value& text) {
  const std::u16string& input = text.as_string();
  char16_t last = input.back();
  if (last > u' ' && last < 0x7f) return last == u'Z' || last == u'z';
  std::u16string trimmed = member(in, text, names.trim).as_string();
  return !trimmed.empty() && tivok9::equals(in, str(trimmed.substr(trimmed.size() - 1)), str(u"Z"));
}

// Reads the text with one candidate on a freshly cleared date; when it reads
// any of it, the candidate becomes the date's own format. False when it
// read nothing, the date then cleared.
bool read_with_candidate(Interp& in, Frame& f, const Value& text, std::u16string_view candidate,
                         const Value& defhour, const Value& locale) {
  const std::u16string& input = text.as_string();
  member(in, f.self, names.clear);
  if (!defhour.is_void()) inherited(in, f, names.set, {field_constant(in, names.ucal_hourofday), defhour});
  int64_t position = engine_parse(in, f, input, candidate, locale);
  if (position <= 0) return false;
  std::u16string fmt(candidate);
  if (ends_in_utc_mark(in, text)) {
    inherited(in, f, names.settimezone, {str(u"GMT")});
    fmt += u"'Z'";
  }
  if (position < static_cast<int64_t>(input.size()))
    fmt = with_zone_suffix(in, f, fmt, input.substr(position), locale);
  member(in, f.self, names.format_member_e, {str(fmt)});
  member(in, f.self, names.clear_member_e, {constants.false_});
  return true;
}

// Which candidate read a text of the same shape, per thread, for the same
// list, locale and default hour. A winner is kept only when every candidate
// before it qualifies (tivok9/text_shape.h): such a candidate's failure on a
// text of the same shape is decided by the shape unless the moment it
// reached was refused as beyond the range, and here none can be. Each try
// starts from a cleared date that holds the default hour and what the
// current moment left in fields no candidate sets; the text adds numbers of
// at most five digits when its digits fold, and otherwise (its shape is then
// the text itself) the candidate must read its date numbers by width, and a
// time of day ICU refuses above 24 hours or beyond int32. The moment so
// stays within some million years of the current one, far from the range's
// ends, and the winner is the one the full order would find.
class WinnerMemory {
 public:
  static constexpr size_t kMostShapes = 4096;
  static constexpr size_t kLongestText = 64;
  static constexpr double kFarFromRangeEnds = 1e15;  // ms from 1970: some 31700 years either way

  WinnerMemory(Patterns candidates, const std::u16string& text, const Value& defhour, const Value& locale)
      : candidates_(candidates) {
    usable_ = tivok9::fast_paths_enabled() && text.size() <= kLongestText &&
              std::fabs(tivok9::now_millis()) < kFarFromRangeEnds;
    folds_ = tivok9::shape_folds_digits(text);
    if (usable_) key_ = key_for(text, defhour, locale);
  }

  std::optional<size_t> winner() const {
    if (!usable_) return std::nullopt;
    auto found = winners().find(key_);
    if (found == winners().end()) return std::nullopt;
    return found->second;
  }

  void remember(size_t winner) {
    if (!usable_) return;
    for (size_t i = 0; i < winner; ++i)
      if (!decided_by_shape(candidates_[i])) return;
    auto& memory = winners();
    if (memory.size() >= kMostShapes) memory.clear();
    memory.insert_or_assign(key_, winner);
  }

 private:
  bool decided_by_shape(std::u16string_view candidate) const {
    return tivok9::shape_qualifies(candidate) && (folds_ || tivok9::shape_reads_dates_by_width(candidate));
  }

  std::u16string key_for(const std::u16string& text, const Value& defhour, const Value& locale) const {
    const std::string& locale_id = locale.as_locale().id;
    std::u16string key;
    key.reserve(candidates_.front().size() + locale_id.size() + text.size() + 24);
    key += candidates_.front();
    key += u'\x1f';
    for (char c : locale_id) key += static_cast<char16_t>(static_cast<unsigned char>(c));
    key += u'\x1f';
    if (!defhour.is_void())
      for (char c : std::to_string(defhour.as_int())) key += static_cast<char16_t>(c);
    key += u'\x1f';
    tivok9::append_text_shape(key, text);
    return key;
  }

  using Winners = std::unordered_map<std::u16string, size_t, std::hash<std::u16string>, tivok9::SameText>;
  static Winners& winners() {
    thread_local Winners memory;
    return memory;
  }

  Patterns candidates_;
  bool usable_ = false;
  bool folds_ = false;
  std::u16string key_;
};

// Tries each candidate on a freshly cleared date, the one remembered for
// the text's shape first; the first that reads any of the text wins. When
// none does, the date is left cleared.
Value detect_layout(Interp& in, Frame& f, const Value& text, const Value& locale) {
  const std::u16string& input = text.as_string();
  Value defhour = default_hour(in);
  Patterns candidates = candidates_for(input);
  WinnerMemory memory(candidates, input, defhour, locale);
  if (std::optional<size_t> remembered = memory.winner())
    if (read_with_candidate(in, f, text, candidates[*remembered], defhour, locale)) return f.self;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!read_with_candidate(in, f, text, candidates[i], defhour, locale)) continue;
    memory.remember(i);
    return f.self;
  }
  return f.self;
}

// The caller's pattern alone. The date keeps the caller's string as its
// format; parse leaves it cleared when nothing was read, as a text that
// detection cannot read leaves it.
Value read_with_format(Interp& in, Frame& f, const Value& text, const Value& format, const Value& locale) {
  member(in, f.self, names.clear);
  member(in, f.self, names.parse, {text, Arg(names.format, format), Arg(names.locale, locale)});
  member(in, f.self, names.format_member_e, {format});
  return f.self;
}

}  // namespace

// An empty text (or void) gives the current moment, untouched.
Value oncreate_from_text(Interp& in, Frame& f) {
  Value text = f.param(0).is_void() ? str(u"") : f.param(0);
  Value format = f.param(1).is_void() ? str(u"") : f.param(1);
  Value locale = locale_or_default(in, f.param(2));
  inherited(in, f, names.oncreate, {locale});
  if (text.as_string().empty()) return f.self;
  if (!format.as_string().empty()) return read_with_format(in, f, text, format, locale);
  return detect_layout(in, f, text, locale);
}

// date(n::null) -> the date of an early fixed moment, for old scripts.
Value date_null(Interp& in, Frame&) { return free_call(in, names.date, {str(u"01/01/0001 00:00:00")}); }

}  // namespace date_module::body
