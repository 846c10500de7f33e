// Interned names. A tag is compared by pointer: two names that are equal
// without regard to case intern to the same tag, which keeps the spelling it
// was first interned with.
#pragma once

#include <string>
#include <string_view>

namespace tivok9 {

class TagData {
 public:
  TagData(std::u16string name, std::u16string folded)
      : name_(std::move(name)), folded_(std::move(folded)) {}
  const std::u16string& name() const { return name_; }
  const std::u16string& folded() const { return folded_; }

 private:
  std::u16string name_;
  std::u16string folded_;
};

using Tag = const TagData*;

// Thread-safe; never returns null. The table lives as long as the process.
Tag intern(std::u16string_view name);

// Case folding used for tags and for case-insensitive string comparison.
std::u16string fold_case(std::u16string_view text);

}  // namespace tivok9
