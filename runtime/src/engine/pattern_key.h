// Shared by the rules and the shortcuts: the key of the per-thread caches of
// what a pattern gives in a locale (formatters, compiled numeric patterns).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/text_key.h"

namespace tivok9::engine {

// A pattern and a locale as a lookup sees them, copied into a key only when kept.
struct PatternView {
  std::u16string_view pattern;
  std::string_view locale;
};

struct PatternKey {
  std::u16string pattern;
  std::string locale;
  operator PatternView() const { return {pattern, locale}; }
};

struct PatternKeyHash {
  using is_transparent = void;
  size_t operator()(const PatternView& key) const {
    return std::hash<std::u16string_view>()(key.pattern) * 31 + std::hash<std::string_view>()(key.locale);
  }
};

struct SamePattern {
  using is_transparent = void;
  bool operator()(const PatternView& a, const PatternView& b) const {
    return same_text(a.pattern, b.pattern) && a.locale == b.locale;
  }
};

}  // namespace tivok9::engine
