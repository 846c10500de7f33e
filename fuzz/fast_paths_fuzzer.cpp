// The engine's fast paths against the plain ICU path on any input: the first
// line is a pattern, the rest a text. The text is read with the pattern into
// two calendars, with the fast paths on and off, and must leave the same
// position and state; the pattern formats a moment taken from the input both
// ways; the span between two such moments is counted both ways. The text
// also makes a date by automatic detection both ways; each is done twice
// with the fast paths, so that the second meets what the first remembered
// (the detection winner for the text's shape, the engine's failed shapes). Fields taken
// from the input are then written to the parsed calendar, fields pending.
#include <cstring>

#include "engine/fast_paths.h"
#include "harness.h"

namespace {

using tivok9::Value;

constexpr const char16_t* kFields[] = {
    u"ucal_era",       u"ucal_year",   u"ucal_month",     u"ucal_dayofmonth",
    u"ucal_hourofday", u"ucal_minute", u"ucal_second",    u"ucal_millisecond",
    u"ucal_AMPM",      u"ucal_hour",   u"ucal_dayOfWeek", u"ucal_zoneOffset",
};
constexpr const char16_t* kZones[] = {u"America/Los_Angeles", u"GMT", u"Australia/Lord_Howe",
                                      u"Pacific/Apia"};

std::u16string state(const Value& calendar) {
  std::u16string out;
  Value copy = fuzz::call_member(calendar, u"asCopy");
  out += tivok9::utf16(std::to_string(fuzz::call_member(copy, u"time").as_dec()));
  for (const char16_t* field : kFields)
    out += u"," +
           tivok9::utf16(std::to_string(fuzz::call_member(copy, u"get", {fuzz::call_free(field)}).as_int()));
  Value in_gmt = fuzz::call_member(calendar, u"asCopy");
  fuzz::call_member(in_gmt, u"settimezone", {Value::string(u"GMT")});
  return out + u"|" + tivok9::utf16(std::to_string(fuzz::call_member(in_gmt, u"time").as_dec()));
}

std::u16string detected(const Value& text) {
  Value date = fuzz::call_free(u"date", {text});
  Value own_format = fuzz::call_member(date, u"getformat");
  std::u16string out = own_format.is(tivok9::Kind::String) ? own_format.as_string() : u"(none)";
  out += fuzz::call_member(date, u"'clear'").truthy() ? u"|clear|" : u"|set|";
  out += fuzz::call_member(date, u"format", {Value::string(u"yyyy-MM-dd HH:mm:ss.SSS zzzz G")}).as_string();
  out += u"|" + fuzz::call_member(date, u"timeZone").as_string();
  return out + u"|" + tivok9::utf16(std::to_string(fuzz::call_member(date, u"asRaw").as_dec()));
}

// A 32-bit value from four bytes of the input.
int32_t value_from(const uint8_t* data, size_t size, size_t at) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4 && at + i < size; ++i) bits = bits << 8 | data[at + i];
  return static_cast<int32_t>(bits);
}

Value calendar_at(double moment, const char16_t* zone) {
  Value calendar = fuzz::call_free(u"ucal", {Value::locale("en_US")});
  fuzz::call_member(calendar, u"settimezone", {Value::string(zone)});
  fuzz::call_member(calendar, u"time=", {Value::decimal(moment)});
  return calendar;
}

// The outcome of `work` as text, a failure's message included.
template <class Work>
std::u16string outcome(Work work) {
  try {
    return work();
  } catch (const tivok9::Failure& failure) {
    fuzz::require_deliberate(failure);
    return u"failed: " + failure.message();
  }
}

// The work with the fast paths off, then twice with them on: the second
// time meets what the first remembered (the plain path remembers nothing).
template <class Work>
void same_both_ways(std::u16string_view what, Work work) {
  tivok9::engine::set_fast_paths_enabled(false);
  std::u16string plain = outcome(work);
  tivok9::engine::set_fast_paths_enabled(true);
  for (int pass = 0; pass < 2; ++pass) {
    std::u16string fast = outcome(work);
    if (plain != fast) fuzz::fault(std::u16string(what) + u": plain " + plain + u", fast " + fast);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto [first_line, rest] = fuzz::split_first_line(bytes);
  Value pattern = Value::string(fuzz::text16(first_line));
  Value text = Value::string(fuzz::text16(rest.value_or(first_line)));
  const char16_t* zone = kZones[size % std::size(kZones)];
  double from = fuzz::moment_from(data, size, 0), to = fuzz::moment_from(data, size, 8);
  same_both_ways(u"parse", [&] {
    Value calendar = calendar_at(1206997509250.0, zone);
    int64_t reached = fuzz::call_member(calendar, u"parse", {text, pattern, Value::locale("en_US")}).as_int();
    return tivok9::utf16(std::to_string(reached)) + u"|" + state(calendar);
  });
  same_both_ways(u"writes", [&] {
    Value calendar = calendar_at(1206997509250.0, zone);
    fuzz::call_member(calendar, u"parse", {text, pattern, Value::locale("en_US")});
    for (size_t at = 16; at < 26; at += 5) {
      Value field = fuzz::call_free(kFields[(at < size ? data[at] : 0) % std::size(kFields)]);
      fuzz::call_member(calendar, u"set", {field, Value::integer(value_from(data, size, at + 1))});
    }
    return state(calendar);
  });
  same_both_ways(u"detection", [&] { return detected(text); });
  same_both_ways(u"format", [&] {
    return fuzz::call_member(calendar_at(from, zone), u"format", {pattern, Value::locale("en_US")})
        .as_string();
  });
  same_both_ways(u"duration", [&] {
    tivok9::Duration d =
        fuzz::call_free(u"duration", {calendar_at(from, zone), calendar_at(to, zone)}).as_duration();
    return tivok9::utf16(std::to_string(d.years) + " " + std::to_string(d.months) + " " +
                         std::to_string(d.weeks) + " " + std::to_string(d.days));
  });
  return 0;
}
