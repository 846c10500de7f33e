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
  if (configured.is(Kind::Null)) return str(kBuiltInFormat);
  Value text = as_text(in, configured);
  return text.truthy() ? text : str(kBuiltInFormat);
}

}  // namespace

// format() -> the date in its own format, else in the default format.
Value format(Interp& in, Frame& f) {
  Value own = member(in, f.self, names.format_member);
  return member(in, f.self, names.format, {own.truthy() ? own : str(u"")});
}

// format(format::string, -locale::locale) -> the text; "" while cleared. A
// format that tests false ("", as the forwarding overload passes an omitted
// one) asks for the default format, skipping the date's own.
Value format180(Interp& in, Frame& f) {
  Value locale = locale_or_default(in, f.param(1));
  if (member(in, f.self, names.clear_member).truthy()) return str(u"");
  Value pattern =
      member(in, f.self, names.fixformat, {f.param(0).truthy() ? f.param(0) : default_format(in)});
  return inherited(in, f, names.format, {std::move(pattern), std::move(locale)});
}

// format(format::string optional, -locale::locale) -> the required-string
// overload's text. An omitted format goes on as "", which tests false there
// just as void would; void itself binds no required parameter.
Value format183(Interp& in, Frame& f) {
  Value locale = locale_or_default(in, f.param(1));
  Value format = f.param(0).is_void() ? str(u"") : f.param(0);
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
Value time(Interp& in, Frame& f) { return member(in, f.self, names.format, {str(u"%T")}); }

}  // namespace date_module::body
