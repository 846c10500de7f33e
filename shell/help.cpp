#include "help.h"

#include "doc.h"

namespace shell {

tivok9::Tag help_tag() {
  static const tivok9::Tag tag = tivok9::intern(u"help");
  return tag;
}

bool help_is_builtin() {
  return tivok9::free_methods(help_tag()).empty() && !tivok9::find_type(help_tag());
}

std::u16string help_text(const std::optional<std::string>& subject) {
  std::string text = subject ? documentation(*subject).value_or("") : help_overview();
  if (text.empty()) {
    std::string message = "Nothing is registered under the name '" + *subject + "'";
    if (auto nearest = nearest_documented_name(*subject)) message += "; did you mean '" + *nearest + "'?";
    tivok9::fail(tivok9::code::kRuntime, tivok9::utf16(message));
  }
  if (text.ends_with('\n')) text.pop_back();  // printing the value ends the line
  return tivok9::utf16(text);
}

std::string help_subject(const tivok9::Value& value) {
  if (value.is(tivok9::Kind::String)) return tivok9::utf8(value.as_string());
  if (value.is(tivok9::Kind::Tag)) return tivok9::utf8(value.as_tag()->name());
  return tivok9::utf8(tivok9::type_of(value)->name->name());
}

}  // namespace shell
