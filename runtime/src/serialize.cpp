// serialize(value) and deserialize(text) for objects of trait_serializable
// types. The saved form is one line:
//
//   TYPE{"KEY"="VALUE", "KEY"="VALUE"}
//
// TYPE is the type's name; each element is its key and the string form of
// its value, both quoted. Inside quotes \" \\ \n \r \t stand for themselves
// and \uXXXX for any other UTF-16 code unit; control characters are always
// written that way, so any text round-trips. Blanks between the parts are
// allowed when reading.
#include <algorithm>
#include <cstdio>

#include "natives.h"
#include "text.h"

namespace tivok9::natives {
namespace {

const Tag& serializable() {
  static const Tag t = intern(u"trait_serializable");
  return t;
}

[[noreturn]] void refuse(std::u16string message) { fail(code::kInvalidParameter, std::move(message)); }

void append_quoted(std::u16string& out, const std::u16string& s) {
  out += u'"';
  for (char16_t c : s) {
    switch (c) {
      case u'"':
        out += u"\\\"";
        break;
      case u'\\':
        out += u"\\\\";
        break;
      case u'\n':
        out += u"\\n";
        break;
      case u'\r':
        out += u"\\r";
        break;
      case u'\t':
        out += u"\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
          out += utf16(hex);
        } else {
          out += c;
        }
    }
  }
  out += u'"';
}

// Reads the saved form, failing with the position of the first fault.
class Reader {
 public:
  explicit Reader(const std::u16string& text) : text_(text) {}

  std::u16string type_name() {
    size_t brace = text_.find(u'{');
    std::u16string name(text::trim(std::u16string_view(text_).substr(0, brace)));
    if (brace == std::u16string::npos || name.empty()) malformed(u"a type name followed by {");
    pos_ = brace + 1;
    return name;
  }

  // The next element, or nullopt at the closing brace.
  std::optional<std::pair<std::u16string, std::u16string>> element() {
    skip_blanks();
    if (peek() == u'}') return std::nullopt;
    if (!first_ && peek() != u',') malformed(u", or }");
    if (first_ && peek() != u'"') malformed(u"\" or }");
    if (!first_) ++pos_;
    first_ = false;
    std::u16string key = quoted();
    expect(u'=');
    std::u16string value = quoted();
    return std::pair{std::move(key), std::move(value)};
  }

  void end() {
    expect(u'}');
    skip_blanks();
    if (pos_ != text_.size()) malformed(u"the end of the text");
  }

 private:
  char16_t peek() const { return pos_ < text_.size() ? text_[pos_] : u'\0'; }
  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t')) ++pos_;
  }
  void expect(char16_t c) {
    skip_blanks();
    if (pos_ >= text_.size() || text_[pos_] != c) malformed(std::u16string(1, c));
    ++pos_;
  }

  std::u16string quoted() {
    expect(u'"');
    std::u16string out;
    while (pos_ < text_.size() && text_[pos_] != u'"') {
      char16_t c = text_[pos_++];
      out += c == u'\\' ? escaped() : c;
    }
    expect(u'"');
    return out;
  }

  char16_t escaped() {
    if (pos_ >= text_.size()) malformed(u"an escape");
    switch (char16_t c = text_[pos_++]) {
      case u'"':
      case u'\\':
        return c;
      case u'n':
        return u'\n';
      case u'r':
        return u'\r';
      case u't':
        return u'\t';
      case u'u':
        return code_unit();
      default:
        --pos_;
        malformed(u"one of the escapes \\\" \\\\ \\n \\r \\t \\u");
    }
  }

  char16_t code_unit() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i, ++pos_) {
      char16_t c = peek();
      int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                  : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                           : -1;
      if (digit < 0) malformed(u"four hexadecimal digits");
      value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
  }

  [[noreturn]] void malformed(std::u16string_view expected) const {
    refuse(u"Malformed serialized text at position " + utf16(std::to_string(pos_ + 1)) + u": expected " +
           std::u16string(expected));
  }

  const std::u16string& text_;
  size_t pos_ = 0;
  bool first_ = true;
};

void require_serializable(const TypeInfo* type, std::u16string_view what) {
  if (!type_satisfies(type, serializable()))
    refuse(std::u16string(what) + type->name->name() + u": the type is not trait_serializable");
}

// The elements an object gives to be saved, each checked to be one.
std::vector<Value> elements_of(Interp& in, const Value& object, const TypeInfo* type) {
  static const Tag elements_method = intern(u"serializationElements");
  Value elements = in.call_member(object, elements_method, {});
  if (!elements.is(Kind::Array) && !elements.is(Kind::StaticArray))
    refuse(type->name->name() + u"->serializationElements gave " + type_tag_of(elements)->name() +
           u", not an array");
  for (const Value& item : elements.as_list().items) {
    if (!item.is(Kind::SerializationElement))
      refuse(type->name->name() + u"->serializationElements gave a " + type_tag_of(item)->name() +
             u" among its elements");
  }
  return elements.as_list().items;
}

Value serialize(Interp& in, Frame& f) {
  const TypeInfo* type = type_of(f.param(0));
  require_serializable(type, u"Cannot serialize a value of type ");
  std::u16string out = type->name->name() + u"{";
  for (const Value& item : elements_of(in, f.param(0), type)) {
    if (out.back() != u'{') out += u", ";
    append_quoted(out, item.as_element().key);
    out += u'=';
    append_quoted(out, display_string(in, item.as_element().value));
  }
  return Value::string(out + u"}");
}

// Every key that the type writes even for the object just made must be
// among those read (letter case aside, as the host compares strings):
// without it the object would stand as made, as if restored.
void require_keys_written(Interp& in, const Value& made, const TypeInfo* type,
                          const std::vector<std::pair<std::u16string, std::u16string>>& read) {
  for (const Value& item : elements_of(in, made, type)) {
    const std::u16string& key = item.as_element().key;
    if (std::none_of(read.begin(), read.end(), [&](const auto& element) {
          return text::compare_ignoring_case(element.first, key) == 0;
        }))
      refuse(u"Cannot deserialize " + type->name->name() + u": the saved text has no element \"" + key +
             u"\"");
  }
}

Value deserialize(Interp& in, Frame& f) {
  static const Tag accept = intern(u"acceptDeserializedElement");
  Reader reader(f.param(0).as_string());
  std::u16string name = reader.type_name();
  Tag type_name = find_interned(name);  // a name never interned is no type's
  const TypeInfo* type = type_name ? find_type(type_name) : nullptr;
  if (!type) refuse(u"Cannot deserialize: unknown type " + name);
  require_serializable(type, u"Cannot deserialize a value of type ");
  std::vector<std::pair<std::u16string, std::u16string>> elements;
  while (auto element = reader.element()) elements.push_back(std::move(*element));
  reader.end();
  Value object = in.call_free(type->name, {Value::integer(0)});
  require_keys_written(in, object, type, elements);
  for (auto& [key, value] : elements)
    in.call_member(object, accept, {Value::element(std::move(key), Value::string(std::move(value)))});
  return object;
}

constexpr ParamEntry value_param[] = {{u"value", u"any", kRequired}};
constexpr ParamEntry text_param[] = {{u"text", u"string", kRequired}};

const Row rows[] = {
    {method(nullptr, u"serialize", serialize, value_param),
     u"The saved form of an object of a trait_serializable type: TYPE{\"KEY\"=\"VALUE\", ...}, "
     u"one quoted key and string value an element, with \\\" \\\\ \\n \\r \\t and \\uXXXX escapes."},
    {method(nullptr, u"deserialize", deserialize, text_param),
     u"The object a saved form describes: made as TYPE(0), then handed each element through "
     u"acceptDeserializedElement."},
};

}  // namespace

void register_serialization() { register_rows(rows); }

}  // namespace tivok9::natives
