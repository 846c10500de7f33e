// format and parse with any pattern: the first line of the input is the
// pattern (an LDML pattern or a legacy %-code format, as fixformat decides),
// the rest is the text to parse with it. A fixed date is formatted with the
// pattern in one of four locales, the pattern becomes its own format, and the
// text is parsed into a copy through date's parse and the engine's. What the
// pattern wrote is read by detection too, and when it reads, its date's own
// text reads back as the same moment.
#include <array>

#include "harness.h"

namespace {

using tivok9::Value;

constexpr double kSeconds = 1206997509.25;  // 2008-03-31 14:05:09.250 in the pinned zone

const Value& locale_for(size_t size) {
  static const std::array<Value, 4> locales = [] {
    std::array<Value, 4> made;
    const char16_t* ids[] = {u"en_US", u"de_DE", u"ja_JP", u"ar_EG"};
    for (size_t i = 0; i < made.size(); ++i) made[i] = fuzz::call_free(u"locale", {Value::string(ids[i])});
    return made;
  }();
  return locales[size % locales.size()];
}

void detect(const Value& text) {
  std::optional<Value> detected = fuzz::attempt([&] { return fuzz::call_free(u"date", {text}); });
  if (!detected) return;
  fuzz::require_readable(*detected);
  fuzz::attempt([&] {
    fuzz::require_detected_round_trip(*detected);
    return Value();
  });
}

void format_with(const Value& date, const Value& pattern, const Value& locale) {
  fuzz::attempt([&] { return fuzz::call_member(date, u"fixformat", {pattern}); });
  if (std::optional<Value> written =
          fuzz::attempt([&] { return fuzz::call_member(date, u"format", {pattern}); }))
    detect(*written);
  fuzz::attempt([&] {
    return fuzz::call_member(date, u"format", {pattern, tivok9::Arg(fuzz::tag(u"locale"), locale)});
  });
  fuzz::attempt([&] { return fuzz::call_member(date, u"setformat", {pattern}); });
  fuzz::attempt([&] { return fuzz::call_member(date, u"asString"); });
  fuzz::require_readable(date);
}

void parse_with(const Value& date, const Value& text, const Value& pattern, const Value& locale) {
  Value copy = fuzz::call_member(date, u"asCopy");
  fuzz::attempt([&] {
    return fuzz::call_member(
        copy, u"parse",
        {text, tivok9::Arg(fuzz::tag(u"format"), pattern), tivok9::Arg(fuzz::tag(u"locale"), locale)});
  });
  fuzz::require_readable(copy);
  Value raw = fuzz::call_member(date, u"asCopy");
  fuzz::attempt([&] { return fuzz::call_member(raw, u"parse", {text, pattern, locale}); });
  fuzz::require_readable(raw);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::interp();
  locale_for(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::reset_thread_variables();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto [first_line, rest] = fuzz::split_first_line(bytes);
  Value pattern = Value::string(fuzz::text16(first_line));
  Value text = Value::string(fuzz::text16(rest.value_or(first_line)));
  const Value& locale = locale_for(size);
  Value date = fuzz::call_free(u"date", {Value::decimal(kSeconds)});
  format_with(date, pattern, locale);
  parse_with(date, text, pattern, locale);
  return 0;
}
