#include "format/conversion_memory.h"

#include <unordered_map>

#include "tivok9/text_key.h"

namespace date_module {

namespace {

// Enough for any script's formats; one that makes them up as it goes starts
// the memory afresh instead of growing it without end.
constexpr size_t kMostFormats = 256;

}  // namespace

Value remembered_conversion(const Value& legacy, std::u16string (*convert)(const std::u16string&)) {
  const std::u16string& text = legacy.as_string();
  if (!tivok9::fast_paths_enabled()) return Value::string(convert(text));
  struct Memory {
    std::unordered_map<std::u16string, Value, std::hash<std::u16string>, tivok9::SameText> conversions;
    // The last format asked, held so that its text cannot be freed and its
    // address taken by another: the same string object again is the same text.
    Value last_legacy, last_pattern;
  };
  thread_local Memory memory;
  if (!memory.last_legacy.is_void() && &memory.last_legacy.as_string() == &text) return memory.last_pattern;
  auto found = memory.conversions.find(text);
  if (found == memory.conversions.end()) {
    if (memory.conversions.size() >= kMostFormats) memory.conversions.clear();
    found = memory.conversions.emplace(text, Value::string(convert(text))).first;
  }
  memory.last_legacy = legacy;
  memory.last_pattern = found->second;
  return found->second;
}

}  // namespace date_module
