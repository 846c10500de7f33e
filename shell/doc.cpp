#include "doc.h"

#include <algorithm>

namespace shell {
namespace {

using tivok9::utf8;

std::string name_of(tivok9::Tag tag) { return utf8(tag->name()); }

std::string_view trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

std::string_view without_prefix(std::string_view text, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view prefix : prefixes) {
    if (text.starts_with(prefix)) return text.substr(prefix.size());
  }
  return text;
}

std::string_view without_suffix(std::string_view text, std::initializer_list<std::string_view> suffixes) {
  for (std::string_view suffix : suffixes) {
    if (text.ends_with(suffix)) return text.substr(0, text.size() - suffix.size());
  }
  return text;
}

std::string parameter(const tivok9::ParamInfo& param) {
  std::string text = name_of(param.name) + "::" + name_of(param.type);
  switch (param.kind) {
    case tivok9::kOptional: return "[" + text + "]";
    case tivok9::kKeyword: return "-" + text;
    default: return text;
  }
}

std::string visibility(tivok9::Visibility v) {
  switch (v) {
    case tivok9::kProtected: return "protected";
    case tivok9::kPrivate: return "private";
    default: return "public";
  }
}

void print_comment(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << (line.empty() ? "" : "    ") << line << '\n';
}

// One line a method, with the first line of its comment under it.
void print_summary(const std::vector<const tivok9::MethodInfo*>& methods, std::ostream& out) {
  for (const tivok9::MethodInfo* method : methods) {
    out << "  " << signature(*method) << '\n';
    std::vector<std::string> lines = comment_lines(method->doc);
    if (!lines.empty()) out << "      " << lines.front() << '\n';
  }
}

// Every overload with its whole comment.
void print_overloads(const std::vector<const tivok9::MethodInfo*>& methods, std::ostream& out) {
  for (size_t i = 0; i < methods.size(); ++i) {
    if (i > 0) out << '\n';
    out << signature(*methods[i]) << '\n';
    print_comment(comment_lines(methods[i]->doc), out);
  }
}

void print_type(const tivok9::TypeInfo& type, std::ostream& out) {
  out << "type " << name_of(type.name);
  if (type.parent) out << ", parent " << name_of(type.parent->name);
  for (size_t i = 0; i < type.traits.size(); ++i) out << (i == 0 ? ", traits " : ", ") << name_of(type.traits[i]);
  out << '\n';
  for (size_t i = 0; i < type.members.size(); ++i) out << (i == 0 ? "data members: " : ", ") << name_of(type.members[i]);
  if (!type.members.empty()) out << '\n';
  std::vector<std::string> lines = comment_lines(type.doc);
  if (!lines.empty()) {
    out << '\n';
    print_comment(lines, out);
  }
  if (!type.methods.empty()) {
    out << "\nmethods:\n";
    print_summary(type.methods, out);
  }
  const auto& creators = tivok9::free_methods(type.name);
  if (!creators.empty()) {
    out << "\nfree methods:\n";
    print_summary(creators, out);
  }
}

// The overloads a member call on the type can reach, nearest type first.
std::vector<const tivok9::MethodInfo*> reachable_overloads(const tivok9::TypeInfo* type, tivok9::Tag name) {
  std::vector<const tivok9::MethodInfo*> found;
  for (; type; type = type->parent) {
    auto entry = type->by_name.find(name);
    if (entry != type->by_name.end()) found.insert(found.end(), entry->second.begin(), entry->second.end());
  }
  return found;
}

}  // namespace

std::vector<std::string> comment_lines(std::u16string_view comment) {
  std::string text = utf8(comment);
  std::string_view body = trim(text);
  body = without_prefix(body, {"/**!", "/**", "/*"});
  body = without_suffix(body, {"**/", "*/"});
  std::vector<std::string> lines;
  for (;;) {
    size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
    line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  lines.erase(lines.begin(), first);
  return lines;
}

std::string signature(const tivok9::MethodInfo& method) {
  std::string text = visibility(method.visibility) + " ";
  if (method.owner) text += name_of(method.owner->name) + "->";
  text += name_of(method.name) + "(";
  for (size_t i = 0; i < method.params.size(); ++i) text += (i == 0 ? "" : ", ") + parameter(method.params[i]);
  if (method.rest) text += (method.params.empty() ? "..." : ", ...") + name_of(method.rest);
  text += ")";
  if (method.returns) text += "::" + name_of(method.returns);
  return text;
}

bool print_doc(std::string_view name, std::ostream& out) {
  size_t arrow = name.find("->");
  std::string type_name(name.substr(0, arrow));
  const tivok9::TypeInfo* type = tivok9::find_type(tivok9::intern(tivok9::utf16(type_name)));
  if (arrow != std::string_view::npos) {
    if (!type) return false;
    auto overloads = reachable_overloads(type, tivok9::intern(tivok9::utf16(name.substr(arrow + 2))));
    print_overloads(overloads, out);
    return !overloads.empty();
  }
  if (type) {
    print_type(*type, out);
    return true;
  }
  const auto& free = tivok9::free_methods(tivok9::intern(tivok9::utf16(name)));
  print_overloads(free, out);
  return !free.empty();
}

}  // namespace shell
