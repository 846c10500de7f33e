// Interned names. A tag is compared by pointer: two names that are equal
// without regard to case intern to the same tag, which keeps the spelling it
// was first interned with.
//
// Names that only data gives (a keyword or a thread variable named by a
// string a script computed) must not stay for ever: such a name gets a tag
// that is held, by the values that use it, rather than pinned, and that
// goes when its last holder does. It is still the one tag of its name, so
// comparing by pointer holds; interning the name, or making a tag value of
// it, pins it for the life of the process.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace tivok9 {

class TagData {
 public:
  TagData(std::u16string name, std::u16string folded, bool pinned)
      : name_(std::move(name)), folded_(std::move(folded)), pinned_(pinned) {}
  const std::u16string& name() const { return name_; }
  const std::u16string& folded() const { return folded_; }
  // Whether the tag lives as long as the process: every tag but those made
  // for names from data that nothing has interned.
  bool pinned() const { return pinned_.load(std::memory_order_acquire); }

 private:
  friend class TagHold;
  friend const TagData* intern(std::u16string_view name);
  friend const TagData* pin(const TagData* tag);
  std::u16string name_;
  std::u16string folded_;
  mutable std::atomic<bool> pinned_;
  mutable std::atomic<long> holders_{0};  // TagHolds of it while it is not pinned
};

using Tag = const TagData*;

// Thread-safe; never returns null; the tag is pinned. The table lives as
// long as the process.
Tag intern(std::u16string_view name);

// The pinned tag of the name, or null when the name was never interned (so
// that no type, method or registered name has it), without interning it.
Tag find_interned(std::u16string_view name);

// Pins a tag, held until now, for the life of the process; returns it.
Tag pin(Tag tag);

// How many tags there are now, pinned and held (for tests of memory).
size_t tag_count();

// A share in the life of a tag that is not pinned; for a pinned one it
// costs nothing. Copies share.
class TagHold {
 public:
  TagHold() = default;
  // The tag of the name: the interned one, else one made or found for data.
  explicit TagHold(std::u16string_view name);
  // Another share in `tag`, which must be alive: pinned, or held elsewhere.
  explicit TagHold(Tag tag) : tag_(tag) { acquire(); }
  TagHold(const TagHold& other) : tag_(other.tag_) { acquire(); }
  TagHold(TagHold&& other) noexcept : tag_(other.tag_), counted_(other.counted_) {
    other.tag_ = nullptr;
    other.counted_ = false;
  }
  TagHold& operator=(TagHold other) noexcept {
    std::swap(tag_, other.tag_);
    std::swap(counted_, other.counted_);
    return *this;
  }
  ~TagHold() { release(); }
  Tag tag() const { return tag_; }

 private:
  void acquire();
  void release() noexcept;
  Tag tag_ = nullptr;
  bool counted_ = false;  // whether this share is among the tag's holders
};

// Case folding used for tags and for case-insensitive string comparison.
std::u16string fold_case(std::u16string_view text);

}  // namespace tivok9
