// Host settings: the default locale and zone, and the current moment, which
// tests pin through pin_now or the environment variable TIVOK9_NOW
// (milliseconds since 1970; a value that is not a number is ignored).
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/engine.h"
#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

struct DefaultLocale {
  std::mutex mutex;
  Value locale = Value::locale("en_US");
  std::atomic<uint64_t> changes{0};
};

DefaultLocale& default_locale() {
  static auto* d = new DefaultLocale;  // never destroyed: read by methods during shutdown
  return *d;
}

std::optional<double> now_from_environment() {
  const char* text = std::getenv("TIVOK9_NOW");
  if (!text) return std::nullopt;
  double millis = 0;
  const char* end = text + std::strlen(text);
  auto [stop, ec] = std::from_chars(text, end, millis);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return millis;
}

struct PinnedNow {
  std::atomic<bool> pinned;
  std::atomic<double> millis;
  PinnedNow() {
    auto from_env = now_from_environment();
    pinned = from_env.has_value();
    millis = from_env.value_or(0);
  }
};

PinnedNow& pinned_now() {
  static PinnedNow p;
  return p;
}

}  // namespace

void set_default_locale(const std::string& id) {
  Value locale = Value::locale(engine::canonical_locale(id));
  DefaultLocale& d = default_locale();
  std::lock_guard lock(d.mutex);
  d.locale = std::move(locale);
  d.changes.fetch_add(1, std::memory_order_release);
}

// Every date made or formatted asks for the default: each thread keeps a
// copy of its own, so that asking neither locks nor shares a reference
// count with other threads.
Value locale_default() {
  thread_local uint64_t copied_at = UINT64_MAX;
  thread_local Value copy;
  DefaultLocale& d = default_locale();
  uint64_t changes = d.changes.load(std::memory_order_acquire);
  if (changes != copied_at) {
    std::lock_guard lock(d.mutex);
    copy = Value::locale(d.locale.as_locale().id);
    copied_at = changes;
  }
  return copy;
}

void set_default_zone(const std::u16string& id) { engine::set_default_zone(id); }

const char* runtime_version() { return TIVOK9_VERSION; }

double now_millis() {
  PinnedNow& p = pinned_now();
  if (p.pinned) return p.millis;
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

void pin_now(std::optional<double> millis) {
  PinnedNow& p = pinned_now();
  p.millis = millis.value_or(0);
  p.pinned = millis.has_value();
}

}  // namespace tivok9
