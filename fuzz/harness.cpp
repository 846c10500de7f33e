/*
 * Calls the runtime by name on one interpreter, built on first use and kept until the process
 * ends, and judges what the calls leave behind. Both call_member and call_free go through
 * interp(), so the zone, locale and clock are pinned before a date is made through them. A broken
 * rule ends in fault, which prints to stderr and aborts, so the fuzzer records the input as a
 * crash.
 */
#include "harness.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

constexpr double kPinnedNow = 1206997509250.0;
// The first and last moment of ICU's Gregorian calendar, in ms since 1970.
constexpr double kFirstMoment = -184303902528000000.0;
constexpr double kLastMoment = 183882168921600000.0;

tivok9::Interp* load() {
  tivok9::set_default_zone(u"America/Los_Angeles");
  tivok9::set_default_locale("en_US");
  tivok9::pin_now(kPinnedNow);
  auto* in = new tivok9::Interp;  // lives as long as the module it loaded
  tivok9::Status loaded = tivok9::load_module(*in, TIVOK9_MODULE_PATH);
  if (!loaded.ok()) fault(loaded.message);
  return in;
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

std::u16string text16(std::string_view bytes) { return tivok9::utf16_keeping_surrogates(bytes); }

std::pair<std::string_view, std::optional<std::string_view>> split_first_line(std::string_view text) {
  size_t newline = text.find('\n');
  if (newline == std::string_view::npos) return {text, std::nullopt};
  // Both parts are views into the caller's text. A newline at the very end gives an empty rest,
  // which callers can tell from the missing rest of a text without a newline.
  return {text.substr(0, newline), text.substr(newline + 1)};
}

double moment_from(const uint8_t* data, size_t size, size_t at) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8 && at + i < size; ++i) bits = bits << 8 | data[at + i];
  // The remainder stays far below 2^53, so its conversion to double is exact. The bytes 01 02 03
  // alone give 66051, a moment 66.051 seconds into year 1.
  return -62135596800000.0 + static_cast<double>(bits % 315537897600000ULL);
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
  // Negated so that NaN, which fails both comparisons, is a fault too.
  if (!(moment >= kFirstMoment && moment <= kLastMoment)) {
    fault(u"a date left the calendar's range: " + tivok9::utf16(std::to_string(moment)) + u" ms");
  }
}

void require_detected_round_trip(const tivok9::Value& date) {
  // Text that was read has a layout; the empty text gives the current moment.
  if (call_member(date, u"'clear'").truthy() || call_member(date, u"getformat").is_void()) return;
  // A failure in these calls is not caught here: it passes to the caller, whose attempt decides
  // whether it was deliberate.
  tivok9::Value written = call_member(date, u"asString");
  tivok9::Value back = call_free(u"date", {written});
  if (call_member(back, u"'clear'").truthy())
    fault(u"a date's own text does not read: " + written.as_string());
  if (call_member(back, u"asRaw").as_dec() != call_member(date, u"asRaw").as_dec())
    fault(u"a date's own text reads as another moment: " + written.as_string());
}

tivok9::Tag tag(std::u16string_view name) { return tivok9::intern(name); }

tivok9::Value call_member(const tivok9::Value& target, std::u16string_view name, const tivok9::Args& args) {
  return interp().call_member(target, tag(name), args);
}

tivok9::Value call_free(std::u16string_view name, const tivok9::Args& args) {
  return interp().call_free(tag(name), args);
}

}  // namespace fuzz
