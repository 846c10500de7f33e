// Shortcut: conversions of texts remembered per thread (tivok9/remembered.h),
// and the choice between the memory and converting afresh.
#include "tivok9/remembered.h"

#include <functional>
#include <string_view>

#include "engine/fast_paths.h"
#include "engine/memo.h"
#include "engine/text_key.h"

namespace tivok9 {

namespace {

// A megabyte a thread holds any script's formats; one that makes them up as
// it goes starts the memory afresh instead of growing it without end.
constexpr size_t kMostBytes = size_t{1} << 20;
// A kept conversion costs both texts in UTF-16 and the map's node.
constexpr size_t kEntryBytes = 96;

struct ConversionView {
  TextConversion convert;
  std::u16string_view text;
};

struct ConversionKey {
  TextConversion convert;
  std::u16string text;
  operator ConversionView() const { return {convert, text}; }
};

struct ConversionHash {
  using is_transparent = void;
  size_t operator()(const ConversionView& key) const {
    return std::hash<std::u16string_view>()(key.text) * 31 + std::hash<TextConversion>()(key.convert);
  }
};

struct SameConversion {
  using is_transparent = void;
  bool operator()(const ConversionView& a, const ConversionView& b) const {
    return a.convert == b.convert && engine::same_text(a.text, b.text);
  }
};

struct Memory {
  engine::BoundedMemo<ConversionKey, Value, ConversionHash, SameConversion> conversions{kMostBytes};
  // The last text asked, held so that its string cannot be freed and its
  // address taken by another: the same string object again is the same text.
  Value last_text, last_result;
  TextConversion last_convert = nullptr;
};

}  // namespace

Value remembered_conversion(const Value& text, TextConversion convert) {
  const std::u16string& original = text.as_string();
  if (!engine::fast_paths_enabled()) return Value::string(convert(original));
  thread_local Memory memory;
  if (memory.last_convert == convert && &memory.last_text.as_string() == &original) return memory.last_result;
  const Value* found = memory.conversions.find(ConversionView{convert, original});
  if (found == nullptr) {
    Value result = Value::string(convert(original));
    size_t bytes = kEntryBytes + 2 * (original.size() + result.as_string().size());
    if (!memory.conversions.admits(bytes)) return result;
    found = &memory.conversions.keep({convert, original}, result, bytes);
  }
  memory.last_text = text;
  memory.last_result = *found;
  memory.last_convert = convert;
  return *found;
}

}  // namespace tivok9
