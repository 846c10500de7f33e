#include "engine/fast_shape_memory.h"

#include <unordered_set>

#include "engine/memory_budget.h"
#include "tivok9/text_key.h"
#include "tivok9/text_shape.h"

namespace tivok9::engine {

namespace {

constexpr size_t kMostShapeBytes = size_t{1} << 20;
// A kept key costs its UTF-16 text and the set's node.
constexpr size_t kShapeBytes = 64;
// Longer texts are rare in detection and would only fill the memory.
constexpr size_t kLongestText = 64;

// The key is built in this thread's buffer, which a lookup then only reads.
const std::u16string& shape_key(std::u16string_view text, std::u16string_view pattern,
                                const std::string& locale_id) {
  thread_local std::u16string key;
  key.clear();
  append_text_shape(key, text);
  key += u'\x1f';
  key += pattern;
  key += u'\x1f';
  for (char c : locale_id) key += static_cast<char16_t>(static_cast<unsigned char>(c));
  return key;
}

bool usable(std::u16string_view text, std::u16string_view pattern) {
  return text.size() <= kLongestText && shape_qualifies(pattern);
}

using Shapes = std::unordered_set<std::u16string, std::hash<std::u16string>, SameText>;

Shapes& memory() {
  thread_local Shapes shapes;
  return shapes;
}

MemoryBudget& budget() {
  thread_local MemoryBudget bytes(kMostShapeBytes);
  return bytes;
}

// The bytes the key of shape_key would hold (a text's shape is as long as
// the text), known before it is built.
size_t key_bytes(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  return kShapeBytes + 2 * (text.size() + pattern.size() + locale_id.size() + 2);
}

}  // namespace

bool known_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  if (!usable(text, pattern) || !budget().admits(key_bytes(text, pattern, locale_id))) return false;
  return memory().contains(shape_key(text, pattern, locale_id));
}

void remember_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  size_t bytes = key_bytes(text, pattern, locale_id);
  if (!usable(text, pattern) || !budget().admits(bytes)) return;
  const std::u16string& key = shape_key(text, pattern, locale_id);
  auto& shapes = memory();
  if (shapes.contains(key)) return;
  if (budget().starts_afresh_for(bytes)) shapes.clear();
  shapes.insert(key);
}

}  // namespace tivok9::engine

namespace tivok9 {

bool shape_known_unread(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  return engine::known_mismatch(text, pattern, locale_id);
}

}  // namespace tivok9
