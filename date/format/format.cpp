// Text output of a date: the three format overloads, asString, time, and the
// date's own format. Every output goes through the required-string overload,
// which holds the cleared mark, the default-format chain and the legacy
// conversion in one place.
#include "module/bodies.h"

namespace date_module::body {

namespace {

constexpr std::u16string_view kBuiltInFormat = u"yyyy-MM-dd HH:mm:ss";

// -> this thread's __date_format__ as text, else the built-in format. Read on
// every call so that a script's change takes effect with the next output.
// The null that stands for "unset" must not become the text "null".
Value default_format(Interp& in) {
  Value configured = thread_variable(in, names.date_format, constants.null_);
  if (configured.is(Kind::Null)) return TIVOK9_DATE_TEXT(kBuiltInFormat);
  Value text = as_text(in, configured);
  return text.truthy() ? text : TIVOK9_DATE_TEXT(kBuiltInFormat);
}

// Calls `letter` with the position of each character of the pattern that
// stands outside quotes, under ICU's quoting rules ('' is a quote, a single
// quote opens or closes literal text). -> where the last quoted text opens,
// npos when there is none or it is left open.
template <class Letter>
size_t walk_unquoted(std::u16string_view pattern, Letter letter) {
  bool quoted = false;
  size_t last_opening = std::u16string_view::npos;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'\'' && i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
      ++i;
    } else if (pattern[i] == u'\'') {
      if (!quoted) last_opening = i;
      quoted = !quoted;
    } else if (!quoted) {
      letter(i);
    }
  }
  return quoted ? std::u16string_view::npos : last_opening;
}

struct PatternLetters {
  bool year = false;              // y outside quotes
  bool era = false;               // G outside quotes
  bool ends_in_quoted_z = false;  // the last thing written is the literal text 'Z'
};

PatternLetters letters_of(std::u16string_view pattern) {
  PatternLetters found;
  size_t last_opening = walk_unquoted(pattern, [&](size_t i) {
    found.year = found.year || pattern[i] == u'y';
    found.era = found.era || pattern[i] == u'G';
  });
  found.ends_in_quoted_z = last_opening + 3 == pattern.size() && pattern.ends_with(u"'Z'");
  return found;
}

bool before_christ(Interp& in, Frame& f) {
  return inherited(in, f, names.get, {field_constant(in, names.ucal_era)}).as_int() == 0;
}

// The date's own layout as it must be written now so that its text reads
// back as the same moment. A layout that ends in the literal 'Z' claims GMT,
// so in any other zone it writes the ISO offset there instead, with seconds
// where the offset has them (local mean time before standard time). Before Christ
// the plain year would write 44 BC as 0044, read back as 44 AD: without an
// era in the layout, the year is written as the extended year (-0043),
// which the layout's year reads back as the year it was. A layout holding a
// "%" after conversion is written as it is: converted once more on its way
// out, it could change.
Value layout_as_written(Interp& in, Frame& f, const Value& own) {
  if (!own.is(Kind::String)) return own;
  bool legacy = own.as_string().find(u'%') != std::u16string::npos;  // only then does fixformat change it
  Value converted = legacy ? member(in, f.self, names.fixformat, {own}) : own;
  const std::u16string& pattern = converted.as_string();
  PatternLetters letters = letters_of(pattern);
  bool offset_for_z = letters.ends_in_quoted_z && !member(in, f.self, names.gmt).truthy();
  bool extended_year = letters.year && !letters.era && before_christ(in, f);
  if ((!offset_for_z && !extended_year) || pattern.find(u'%') != std::u16string::npos) return own;
  std::u16string written = pattern;
  if (extended_year)
    walk_unquoted(written, [&](size_t i) {
      if (written[i] == u'y') written[i] = u'u';
    });
  if (offset_for_z) written.replace(written.size() - 3, 3, u"XXXXX");
  return str(written);
}

}  // namespace

// format() -> the date in its own format, else in the default format.
Value format_in_own_pattern(Interp& in, Frame& f) {
  Value own = member(in, f.self, names.format_member);
  return member(in, f.self, names.format,
                {own.truthy() ? layout_as_written(in, f, own) : TIVOK9_DATE_TEXT(u"")});
}

// format(format::string, -locale::locale) -> the text; "" while cleared. A
// format that tests false ("", as the forwarding overload passes an omitted
// one) asks for the default format, skipping the date's own.
Value format_with_pattern(Interp& in, Frame& f) {
  Value locale = locale_or_default(in, f.param(1));
  if (member(in, f.self, names.clear_member).truthy()) return TIVOK9_DATE_TEXT(u"");
  Value pattern =
      member(in, f.self, names.fixformat, {f.param(0).truthy() ? f.param(0) : default_format(in)});
  return inherited(in, f, names.format, {std::move(pattern), std::move(locale)});
}

// format(format::string optional, -locale::locale) -> the required-string
// overload's text. An omitted format goes on as "", which tests false there
// just as void would; void itself binds no required parameter.
Value format_with_optional_pattern(Interp& in, Frame& f) {
  Value locale = locale_or_default(in, f.param(1));
  Value format = f.param(0).is_void() ? TIVOK9_DATE_TEXT(u"") : f.param(0);
  return member(in, f.self, names.format, {std::move(format), Arg(names.locale, locale)});
}

// asString() -> the same as format(); the shell prints dates through it.
Value asstring(Interp& in, Frame& f) { return member(in, f.self, names.format); }

// getformat() -> the date's own format, as stored.
Value getformat(Interp& in, Frame& f) { return member(in, f.self, names.format_member); }

// setformat(str::string) -> void; legacy codes are kept and converted on use.
Value setformat(Interp& in, Frame& f) {
  member(in, f.self, names.format_member_e, {f.param(0)});
  return Value();
}

// time() -> the time of day, 24-hour clock.
Value time(Interp& in, Frame& f) { return member(in, f.self, names.format, {TIVOK9_DATE_TEXT(u"%T")}); }

}  // namespace date_module::body
