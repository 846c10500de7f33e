// serialize then deserialize, on dates made from the input:
//
//   bytes 0-7   the moment (years 1 to 9999)
//   byte 8      the zone, byte 9 the locale, byte 10 flags: 1 before Christ,
//               2 the rest of the input as the date's own format
//   the rest    that format
//
// The saved text must restore without failing. A date restores in the zone
// of the date receiving it, which the host makes in the default zone, and
// without its own format; when the saved date was in that zone too, the
// restored one shows the same wall clock and era and saves the same text.
#include <array>
#include <cmath>

#include "harness.h"

namespace {

using tivok9::Value;

constexpr std::array<const char16_t*, 6> kZones = {u"America/Los_Angeles", u"Asia/Tokyo",   u"GMT",
                                                   u"Australia/Lord_Howe", u"Pacific/Apia", u"GMT+05:30"};
constexpr std::array<const char16_t*, 6> kLocales = {u"en_US", u"de_DE", u"zh@numbers=hanidec",
                                                     u"ar_EG", u"fa_IR", u"th_TH"};

std::u16string wall_clock(const Value& date) {
  return fuzz::call_member(date, u"format",
                           {Value::string(u"G yyyy-MM-dd HH:mm:ss"),
                            tivok9::Arg(fuzz::tag(u"locale"), Value::locale("en_US"))})
      .as_string();
}

std::optional<Value> date_from(const uint8_t* data, size_t size) {
  double seconds = std::floor(fuzz::moment_from(data, size, 0) / 1000);
  uint8_t zone = size > 8 ? data[8] : 0, locale = size > 9 ? data[9] : 0, flags = size > 10 ? data[10] : 0;
  Value in_locale = fuzz::call_free(u"locale", {Value::string(kLocales[locale % kLocales.size()])});
  std::optional<Value> date = fuzz::attempt([&] {
    return fuzz::call_free(u"date", {Value::decimal(seconds), tivok9::Arg(fuzz::tag(u"locale"), in_locale)});
  });
  if (!date) return std::nullopt;
  fuzz::attempt(
      [&] { return fuzz::call_member(*date, u"timezone=", {Value::string(kZones[zone % kZones.size()])}); });
  if (flags & 1) fuzz::attempt([&] { return fuzz::call_member(*date, u"era=", {Value::integer(0)}); });
  if ((flags & 2) && size > 11) {
    std::string_view format(reinterpret_cast<const char*>(data) + 11, size - 11);
    fuzz::attempt(
        [&] { return fuzz::call_member(*date, u"setformat", {Value::string(fuzz::text16(format))}); });
  }
  return date;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::reset_thread_variables();
  std::optional<Value> date = date_from(data, size);
  if (!date) return 0;
  fuzz::require_readable(*date);
  std::optional<Value> saved = fuzz::attempt([&] { return fuzz::call_free(u"serialize", {*date}); });
  if (!saved) return 0;
  Value restored;
  try {
    restored = fuzz::call_free(u"deserialize", {*saved});
  } catch (const tivok9::Failure& failure) {
    fuzz::fault(u"a saved date does not restore: " + saved->as_string() + u": " + failure.message());
  }
  fuzz::require_readable(restored);
  Value zone = fuzz::call_member(*date, u"timeZone");
  if (zone.as_string() != fuzz::call_member(restored, u"timeZone").as_string()) return 0;
  if (wall_clock(restored) != wall_clock(*date)) {
    fuzz::fault(u"restored as " + wall_clock(restored) + u", saved as " + wall_clock(*date) + u": " +
                saved->as_string());
  }
  Value saved_again = fuzz::call_free(u"serialize", {restored});
  if (saved_again.as_string() != saved->as_string()) {
    fuzz::fault(u"saved as " + saved->as_string() + u", restored and saved again as " +
                saved_again.as_string());
  }
  return 0;
}
