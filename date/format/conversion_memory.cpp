#include "format/conversion_memory.h"

#include <unordered_map>

#include "tivok9/text_key.h"

namespace date_module {

namespace {

// A megabyte a thread holds any script's formats; one that makes them up as
// it goes starts the memory afresh instead of growing it without end. A
// format of more than a sixteenth of that is converted each time, never kept.
constexpr size_t kMostBytes = size_t{1} << 20;
constexpr size_t kLargestKept = kMostBytes / 16;
// A kept format costs both texts in UTF-16 and the map's node.
constexpr size_t kEntryBytes = 96;

size_t bytes_of(const std::u16string& legacy, const Value& pattern) {
  return kEntryBytes + 2 * (legacy.size() + pattern.as_string().size());
}

}  // namespace

Value remembered_conversion(const Value& legacy, std::u16string (*convert)(const std::u16string&)) {
  const std::u16string& text = legacy.as_string();
  if (!tivok9::fast_paths_enabled()) return Value::string(convert(text));
  struct Memory {
    std::unordered_map<std::u16string, Value, std::hash<std::u16string>, tivok9::SameText> conversions;
    size_t bytes = 0;
    // The last format asked, held so that its text cannot be freed and its
    // address taken by another: the same string object again is the same text.
    Value last_legacy, last_pattern;
  };
  thread_local Memory memory;
  if (!memory.last_legacy.is_void() && &memory.last_legacy.as_string() == &text) return memory.last_pattern;
  auto found = memory.conversions.find(text);
  if (found == memory.conversions.end()) {
    Value pattern = Value::string(convert(text));
    size_t bytes = bytes_of(text, pattern);
    if (bytes > kLargestKept) return pattern;
    if (memory.bytes + bytes > kMostBytes) {
      memory.conversions.clear();
      memory.bytes = 0;
    }
    memory.bytes += bytes;
    found = memory.conversions.emplace(text, pattern).first;
  }
  memory.last_legacy = legacy;
  memory.last_pattern = found->second;
  return found->second;
}

}  // namespace date_module
