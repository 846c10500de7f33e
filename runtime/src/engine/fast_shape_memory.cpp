#include "engine/fast_shape_memory.h"

#include <unordered_set>

#include "tivok9/text_key.h"
#include "tivok9/text_shape.h"

namespace tivok9::engine {

namespace {

constexpr size_t kMostShapes = 4096;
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

}  // namespace

bool known_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  if (!usable(text, pattern)) return false;
  return memory().contains(shape_key(text, pattern, locale_id));
}

void remember_mismatch(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  if (!usable(text, pattern)) return;
  auto& shapes = memory();
  if (shapes.size() >= kMostShapes) shapes.clear();
  shapes.insert(shape_key(text, pattern, locale_id));
}

}  // namespace tivok9::engine

namespace tivok9 {

bool shape_known_unread(std::u16string_view text, std::u16string_view pattern, const std::string& locale_id) {
  return engine::known_mismatch(text, pattern, locale_id);
}

}  // namespace tivok9
