// The key of the per-thread caches of what a pattern gives in a locale
// (formatters, compiled numeric patterns).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "tivok9/text_key.h"

namespace tivok9::engine {

struct PatternKey {
  std::u16string pattern;
  std::string locale;
  bool operator==(const PatternKey& other) const {
    return same_text(pattern, other.pattern) && locale == other.locale;
  }
};

struct PatternKeyHash {
  size_t operator()(const PatternKey& key) const {
    return std::hash<std::u16string>()(key.pattern) * 31 + std::hash<std::string>()(key.locale);
  }
};

}  // namespace tivok9::engine
