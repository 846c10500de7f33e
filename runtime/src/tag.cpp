// The intern table: one TagData per case-folded name, kept for the life of
// the process so that a Tag pointer never dangles.
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "tivok9/tag.h"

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

}  // namespace

Tag intern(std::u16string_view name) {
  std::u16string folded = fold_case(name);
  InternTable& t = table();
  {
    std::shared_lock read(t.mutex);
    if (auto it = t.by_folded.find(folded); it != t.by_folded.end()) return it->second.get();
  }
  std::unique_lock write(t.mutex);
  auto [it, inserted] = t.by_folded.try_emplace(folded);
  if (inserted) it->second = std::make_unique<TagData>(std::u16string(name), folded);
  return it->second.get();
}

}  // namespace tivok9
