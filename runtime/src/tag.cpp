// The intern table: one TagData per case-folded name. Pinned tags stay for
// the life of the process, so that a Tag pointer never dangles; a tag made
// for a name from data goes with its last TagHold unless it was pinned
// meanwhile.
#include "tivok9/tag.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace tivok9 {
namespace {

struct InternTable {
  std::shared_mutex mutex;
  std::unordered_map<std::u16string, std::unique_ptr<TagData>> by_folded;
};

InternTable& table() {
  static auto* t = new InternTable;  // never destroyed: tags outlive static destructors
  return *t;
}

// The tag of a folded name, made when there is none; `found` runs on it
// under the table's lock, so that a tag about to go cannot be taken.
template <class Found>
Tag find_or_make(std::u16string_view name, bool pinned, Found&& found) {
  std::u16string folded = fold_case(name);
  InternTable& t = table();
  {
    std::shared_lock read(t.mutex);
    if (auto it = t.by_folded.find(folded); it != t.by_folded.end()) return found(it->second.get());
  }
  std::unique_lock write(t.mutex);
  auto [it, inserted] = t.by_folded.try_emplace(folded);
  if (inserted) it->second = std::make_unique<TagData>(std::u16string(name), folded, pinned);
  return found(it->second.get());
}

}  // namespace

Tag intern(std::u16string_view name) {
  return find_or_make(name, true, [](Tag tag) {
    if (!tag->pinned()) tag->pinned_.store(true, std::memory_order_release);
    return tag;
  });
}

Tag find_interned(std::u16string_view name) {
  std::u16string folded = fold_case(name);
  InternTable& t = table();
  std::shared_lock read(t.mutex);
  auto it = t.by_folded.find(folded);
  return it != t.by_folded.end() && it->second->pinned() ? it->second.get() : nullptr;
}

size_t tag_count() {
  InternTable& t = table();
  std::shared_lock read(t.mutex);
  return t.by_folded.size();
}

Tag pin(Tag tag) {
  if (!tag->pinned()) tag->pinned_.store(true, std::memory_order_release);
  return tag;
}

TagHold::TagHold(std::u16string_view name) {
  tag_ = find_or_make(name, false, [&](Tag tag) {
    if (!tag->pinned()) {
      tag->holders_.fetch_add(1, std::memory_order_relaxed);
      counted_ = true;
    }
    return tag;
  });
}

void TagHold::acquire() {
  if (!tag_ || tag_->pinned()) return;
  tag_->holders_.fetch_add(1, std::memory_order_relaxed);
  counted_ = true;
}

// A share that is not the last goes without the table's lock. The last one
// is let go under that lock, where no one can find the tag to take a share;
// one taken before the lock was had keeps the tag.
void TagHold::release() noexcept {
  if (!counted_) return;
  for (long holders = tag_->holders_.load(std::memory_order_relaxed); holders > 1;)
    if (tag_->holders_.compare_exchange_weak(holders, holders - 1, std::memory_order_acq_rel)) return;
  InternTable& t = table();
  std::unique_lock write(t.mutex);
  if (tag_->holders_.fetch_sub(1, std::memory_order_acq_rel) != 1 || tag_->pinned()) return;
  std::u16string folded = tag_->folded();
  t.by_folded.erase(folded);  // deletes the tag
}

}  // namespace tivok9
