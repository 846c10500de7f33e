// How deep values may nest where the runtime walks them by recursion: their
// string forms, comparisons and copies. Keywords, pairs, lists, elements and
// objects can nest without end (a keyword of a keyword of ...), and each
// level of a walk takes stack; past the limit a string form writes "(...)"
// and the other walks fail.
#pragma once

#include <string_view>

#include "tivok9/failure.h"
#include "tivok9/value.h"

namespace tivok9::nesting {

inline constexpr int kLimit = 64;

// Whether the value is made of other values: a keyword, pair, array, static
// array or serialization element. Objects hold values too, in their data
// members, but only copies walk into them.
inline bool has_parts(const Value& v) { return v.holds_values() && !v.is(Kind::Object); }

// One level deeper of a walk whose depth `depth` counts; raises, naming what
// the walk does ("compare", "copy"), past the limit.
class Level {
 public:
  Level(int& depth, std::u16string_view doing) : depth_(depth) {
    if (depth_ >= kLimit)
      fail(code::kRuntime, u"Cannot " + std::u16string(doing) + u" values nested more than " +
                               utf16(std::to_string(kLimit)) + u" levels deep");
    ++depth_;
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  ~Level() { --depth_; }

 private:
  int& depth_;
};

}  // namespace tivok9::nesting
