#include "harness.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

constexpr double kPinnedNow = 1206997509250.0;
// The first and last moment of ICU's Gregorian calendar, in ms since 1970.
constexpr double kFirstMoment = -184303902528000000.0;
constexpr double kLastMoment = 183882168921600000.0;
constexpr char16_t kReplacement = 0xFFFD;

tivok9::Interp* load() {
  tivok9::set_default_zone(u"America/Los_Angeles");
  tivok9::set_default_locale("en_US");
  tivok9::pin_now(kPinnedNow);
  auto* in = new tivok9::Interp;  // lives as long as the module it loaded
  tivok9::Status loaded = tivok9::load_module(*in, TIVOK9_MODULE_PATH);
  if (!loaded.ok()) fault(loaded.message);
  return in;
}

// The code point of the sequence at bytes[i], advancing i; surrogates pass.
char32_t decode(std::string_view bytes, size_t& i) {
  auto lead = static_cast<unsigned char>(bytes[i++]);
  if (lead < 0x80) return lead;
  int extra;
  if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
  else if (lead >= 0xE0 && lead <= 0xEF) extra = 2;
  else if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
  else return kReplacement;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(bytes[i++]) & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  return cp < kShortest[extra] || cp > 0x10FFFF ? kReplacement : cp;
}

}  // namespace

tivok9::Interp& interp() {
  static tivok9::Interp* in = load();
  return *in;
}

void reset_thread_variables() {
  tivok9::threadvar_set(tag(u"__date_format__"), tivok9::Value());
  tivok9::threadvar_set(tag(u"__date_defhour__"), tivok9::Value());
}

std::u16string text16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp = decode(bytes, i);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::pair<std::string_view, std::optional<std::string_view>> split_first_line(std::string_view text) {
  size_t newline = text.find('\n');
  if (newline == std::string_view::npos) return {text, std::nullopt};
  return {text.substr(0, newline), text.substr(newline + 1)};
}

void fault(std::u16string_view what) {
  std::fprintf(stderr, "fault: %s\n", tivok9::utf8(what).c_str());
  std::abort();
}

void require_deliberate(const tivok9::Failure& failure) {
  if (failure.message().starts_with(u"Internal error")) fault(failure.message());
}

void require_readable(const tivok9::Value& date) {
  double moment = 0;
  try {
    moment = call_member(date, u"asRaw").as_dec();
    call_member(date, u"format", {tivok9::Value::string(u"G yyyy-MM-dd HH:mm:ss.SSS zzzz")});
  } catch (const tivok9::Failure& failure) {
    fault(u"a date no longer reads: " + failure.message());
  }
  if (!(moment >= kFirstMoment && moment <= kLastMoment)) {
    fault(u"a date left the calendar's range: " + tivok9::utf16(std::to_string(moment)) + u" ms");
  }
}

tivok9::Tag tag(std::u16string_view name) { return tivok9::intern(name); }

tivok9::Value call_member(const tivok9::Value& target, std::u16string_view name, const tivok9::Args& args) {
  return interp().call_member(target, tag(name), args);
}

tivok9::Value call_free(std::u16string_view name, const tivok9::Args& args) {
  return interp().call_free(tag(name), args);
}

}  // namespace fuzz
