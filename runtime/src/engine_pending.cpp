// Development scaffold until the calendar engine's own definitions are in
// the tree: weak placeholders that the real ones replace at link time.
#include "engine/engine.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

__attribute__((weak)) void register_engine() {}

__attribute__((weak)) double moment_of(const Object&) {
  fail(code::kEngine, u"the calendar engine is not built yet");
}

__attribute__((weak)) Duration make_duration(const Object&, const Object&) {
  fail(code::kEngine, u"the calendar engine is not built yet");
}

__attribute__((weak)) std::string canonical_locale(const std::string& id) { return id; }

__attribute__((weak)) void set_default_zone(const std::u16string&) {}

}  // namespace tivok9::engine
