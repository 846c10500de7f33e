// Shared by the rules and the shortcuts: UTF-16 texts as keys of hash maps.
// The standard character traits of char16_t compare one code unit at a time;
// memcmp compares the same units a vector at a time, and keys are compared
// on every lookup.
#pragma once

#include <cstring>
#include <string_view>

namespace tivok9::engine {

inline bool same_text(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// The equality of std::u16string keys, for std::unordered_map and set.
struct SameText {
  bool operator()(std::u16string_view a, std::u16string_view b) const { return same_text(a, b); }
};

}  // namespace tivok9::engine
