// What an interpreter remembers of each call site: the method the site's
// last call reached, with what that call's search depended on (where it
// started, the name, the caller, the arguments' shape and the registry's
// generation), and where those arguments bound.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "binding.h"
#include "registry.h"
#include "tivok9/call_site.h"

namespace tivok9 {

// Calls of more arguments are rare and never remembered.
inline constexpr size_t kShapeArgs = Args::kInline;

// The arguments as binding sees them: how many, and each one's keyword and
// type. Whether a method accepts a call, and which slot each argument fills,
// depends on nothing else.
struct ArgShape {
  size_t count = 0;
  std::array<Tag, kShapeArgs> keywords{};
  std::array<const TypeInfo*, kShapeArgs> types{};

  static bool fits(const Args& args) { return args.size() <= kShapeArgs; }
  static ArgShape of(const Args& args);
  bool matches(const Args& args) const {
    if (args.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
      if (args[i].keyword != keywords[i] || registry::type_of(args[i].value) != types[i]) return false;
    return true;
  }
};

// What the search of a call depended on, besides its arguments.
struct SearchKey {
  uint64_t generation = 0;          // the registry's; 0 in a site not yet remembered
  const TypeInfo* start = nullptr;  // the receiver's type, the running owner's parent; null for a free call
  Tag name = nullptr;
  const TypeInfo* caller = nullptr;  // whose methods run, which decides what is visible
  bool operator==(const SearchKey&) const = default;
};

// What a call reached: a method, and for a free call that a creator answers,
// the type of the object it makes.
struct Reached {
  const MethodInfo* method = nullptr;
  const TypeInfo* creates = nullptr;
  bool operator==(const Reached&) const = default;
};

// Where each argument of a shape binds, when each fills a parameter of its
// own (no rest list, no keyword taken as a positional value).
struct BindingSlots {
  bool direct = false;
  std::array<uint8_t, kShapeArgs> slots{};

  static BindingSlots from(const MethodInfo& method, const Args& args, const Binding& bound);
  std::span<const uint8_t> of(size_t count) const { return std::span(slots.data(), count); }
};

class CallSiteMemory {
 public:
  struct Entry {
    SearchKey key;
    ArgShape shape;
    Reached reached;
    BindingSlots binding;
  };

  // What the site remembers, if it still holds for this call.
  const Entry* find(uint32_t site, const SearchKey& key, const Args& args) const {
    if (site > entries_.size()) return nullptr;
    const Entry& entry = entries_[site - 1];
    return entry.key == key && entry.shape.matches(args) ? &entry : nullptr;
  }

  // Called after a full search reached `reached` and bound `args` into `bound`.
  void remember(uint32_t site, const SearchKey& key, const Args& args, Reached reached, const Binding& bound);

 private:
  std::vector<Entry> entries_;  // by site number, from 1
};

namespace call_sites {
namespace detail {
extern std::atomic<bool> checking_on;
}
// Whether every call a site's memory answers is also searched in full, and
// the process stopped when the two differ (TIVOK9_CHECK_CALL_SITES=1, or a
// test's switch). Asked on every answer, so inline.
inline bool checking() { return detail::checking_on.load(std::memory_order_relaxed); }
void set_checking(bool on);
// How many answers were checked that way since the process started.
uint64_t checked_answers();
void count_checked_answer();
}  // namespace call_sites

}  // namespace tivok9
