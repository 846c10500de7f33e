#include "format/conversion_memory.h"

#include <unordered_map>

#include "tivok9/text_key.h"

namespace date_module {

namespace {

// Enough for any script's formats; one that makes them up as it goes starts
// the memory afresh instead of growing it without end.
constexpr size_t kMostFormats = 256;

}  // namespace

Value remembered_conversion(const std::u16string& legacy, std::u16string (*convert)(const std::u16string&)) {
  if (!tivok9::fast_paths_enabled()) return Value::string(convert(legacy));
  thread_local std::unordered_map<std::u16string, Value, std::hash<std::u16string>, tivok9::SameText> conversions;
  if (auto found = conversions.find(legacy); found != conversions.end()) return found->second;
  if (conversions.size() >= kMostFormats) conversions.clear();
  return conversions.emplace(legacy, Value::string(convert(legacy))).first->second;
}

}  // namespace date_module
