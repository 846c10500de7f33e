/*
 * Turns a value into a subject name and a subject name into documentation text. A topic is tried
 * first, then a type or method, and a miss ends as a runtime failure. The name list draws on the
 * same sources: the topics and what is registered with the runtime.
 */
#include "help.h"

#include <algorithm>

#include "doc.h"
#include "help_topics.h"
#include "signature.h"

namespace shell {

tivok9::Tag help_tag() {
  // Interned on the first call; later calls reuse the tag.
  static const tivok9::Tag tag = tivok9::intern(u"help");
  return tag;
}

bool help_is_builtin() { return tivok9::free_methods(help_tag()).empty() && !tivok9::find_type(help_tag()); }

std::optional<std::string> help_page(const std::string& name) {
  // A topic hides a type or method of the same name.
  if (auto topic = help_topic_text(name)) return topic;
  return documentation(name);
}

std::vector<std::string> help_topic_names() {
  std::vector<std::string> names;
  for (const HelpTopic& topic : help_topics()) names.push_back(topic.name);
  for (const tivok9::TypeInfo* type : tivok9::all_types()) {
    std::string type_name = tivok9::utf8(type->name->name());
    names.push_back(type_name);
    for (const tivok9::MethodInfo* method : type->methods) {
      if (method->visibility == tivok9::kPublic) names.push_back(type_name + "->" + method_name(*method));
    }
  }
  for (tivok9::Tag name : tivok9::free_method_names()) names.push_back(tivok9::utf8(name->name()));
  std::ranges::sort(names);
  // unique drops only neighbouring duplicates, so the sort has to come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::u16string help_text(const std::optional<std::string>& subject) {
  std::string text = subject ? help_page(*subject).value_or("") : help_overview();
  // Empty documentation counts as unknown, just like none.
  if (text.empty()) {
    std::string message = "Nothing is registered under the name '" + *subject + "'";
    if (auto nearest = nearest_documented_name(*subject)) message += "; did you mean '" + *nearest + "'?";
    tivok9::fail(tivok9::code::kRuntime, tivok9::utf16(message));
  }
  // Takes off one newline, not a run of them.
  if (text.ends_with('\n')) text.pop_back();  // printing the value ends the line
  return tivok9::utf16(text);
}

std::string help_subject(const tivok9::Value& value) {
  if (value.is(tivok9::Kind::String)) return tivok9::utf8(value.as_string());
  if (value.is(tivok9::Kind::Tag)) return tivok9::utf8(value.as_tag()->name());
  return tivok9::utf8(tivok9::type_of(value)->name->name());
}

}  // namespace shell
