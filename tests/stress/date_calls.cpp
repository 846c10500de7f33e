/*
 * Sets up the date module once per process, and passes each call to the object's own interpreter
 * after counting it, so a call that throws is counted too.
 */
#include "date_calls.h"

#include <mutex>
#include <stdexcept>

namespace stress {

void load_date_module() {
  static std::once_flag once;
  // Threads arriving together wait until one finishes loading; if the load throws, the flag stays
  // unset and the next caller tries again.
  std::call_once(once, [] {
    tivok9::set_default_zone(std::u16string(kDefaultZone));
    tivok9::set_default_locale("en_US");
    tivok9::pin_now(kPinnedNow);
    tivok9::Interp in;
    tivok9::Status loaded = tivok9::load_module(in, TIVOK9_MODULE_PATH);
    if (!loaded.ok()) throw std::runtime_error(tivok9::utf8(loaded.message));
  });
}

Value DateCalls::member(const Value& target, std::u16string_view name, const Args& args) {
  ++calls_;
  return in_.call_member(target, tivok9::intern(name), args);
}

Value DateCalls::free(std::u16string_view name, const Args& args) {
  ++calls_;
  return in_.call_free(tivok9::intern(name), args);
}

int64_t DateCalls::compare(const Value& a, const Value& b) {
  ++calls_;
  return tivok9::compare(in_, a, b);
}

std::u16string DateCalls::format(const Value& date, std::u16string_view pattern) {
  // Counted once, inside member.
  return member(date, u"format", {str(pattern)}).as_string();
}

// The number comes first, as in "-9948: No method nope that accepts ()".
std::u16string describe(const tivok9::Failure& failure) {
  return tivok9::utf16(std::to_string(failure.code())) + u": " + failure.message();
}

}  // namespace stress
