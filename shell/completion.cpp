#include "completion.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "help.h"
#include "known_names.h"
#include "method_hint.h"
#include "signature.h"

namespace shell {
namespace {

using tivok9::TypeInfo;

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool is_identifier(std::string_view name) {
  return !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
         std::ranges::all_of(name, is_name_char);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::ranges::equal(text.substr(0, prefix.size()), prefix, [](unsigned char a, unsigned char b) {
           return std::tolower(a) == std::tolower(b);
         });
}

size_t word_start(std::string_view line) {
  size_t start = line.size();
  while (start > 0 && is_name_char(line[start - 1])) --start;
  return start;
}

std::string_view trim_right(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

const TypeInfo* type_named(std::u16string_view name) { return tivok9::find_type(tivok9::intern(name)); }

// The type a creator or free call named `name` returns, when plain.
const TypeInfo* call_result_type(std::string_view name) {
  tivok9::Tag tag = tivok9::intern(tivok9::utf16(name));
  if (const TypeInfo* type = tivok9::find_type(tag)) return type;
  const auto& free = tivok9::free_methods(tag);
  if (!free.empty() && free.front()->returns) return tivok9::find_type(free.front()->returns);
  return nullptr;
}

// The type of the value that ends `receiver`, when it can be read off the
// text: a variable, a literal, or a creator call such as date(...).
const TypeInfo* receiver_type(std::string_view receiver,
                              const std::unordered_map<std::string, tivok9::Value>& variables) {
  receiver = trim_right(receiver);
  if (receiver.empty()) return nullptr;
  char last = receiver.back();
  if (last == '\'' || last == '"') return type_named(u"string");
  if (last == ')') {
    int depth = 0;
    size_t open = receiver.size();
    while (open-- > 0) {
      if (receiver[open] == ')') ++depth;
      if (receiver[open] == '(' && --depth == 0) break;
    }
    if (open == std::string_view::npos) return nullptr;
    std::string_view before = trim_right(receiver.substr(0, open));
    size_t start = word_start(before);
    std::string_view name = before.substr(start);
    if (!is_identifier(name) || before.substr(0, start).ends_with("->")) return nullptr;
    return call_result_type(name);
  }
  size_t start = word_start(receiver);
  std::string_view word = receiver.substr(start);
  std::string_view before = receiver.substr(0, start);
  if (word.empty() || before.ends_with("->")) return nullptr;
  if (before.ends_with("::")) return type_named(u"tag");
  if (std::ranges::all_of(word, [](unsigned char c) { return std::isdigit(c); })) {
    return type_named(before.ends_with('.') ? u"decimal" : u"integer");
  }
  auto variable = variables.find(std::string(word));
  return variable == variables.end() ? nullptr : tivok9::type_of(variable->second);
}

// Methods a script can call on the type by name: public, not setters or
// operators; every type's when the type is not known.
std::vector<std::string> method_names(const TypeInfo* type) {
  std::vector<const TypeInfo*> types;
  if (type) {
    for (const TypeInfo* t = type; t; t = t->parent) types.push_back(t);
    if (const TypeInfo* root = type_named(u"any")) types.push_back(root);
  } else {
    types = tivok9::all_types();
  }
  std::vector<std::string> names;
  for (const TypeInfo* t : types) {
    for (const tivok9::MethodInfo* method : t->methods) {
      std::string name = method_name(*method);
      if (method->visibility == tivok9::kPublic && is_identifier(name)) names.push_back(name);
    }
  }
  return names;
}

std::vector<std::string> type_names() {
  std::vector<std::string> names;
  for (const TypeInfo* type : tivok9::all_types()) names.push_back(tivok9::utf8(type->name->name()));
  return names;
}

// What a statement can start with besides a variable.
std::vector<std::string> first_word_names() {
  std::vector<std::string> names = callable_names();
  names.insert(names.end(), {"true", "false", "null", "void"});
  std::erase_if(names, [](const std::string& name) { return !is_identifier(name); });
  return names;
}

bool same_tag(const std::string& a, const std::string& b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Method and type names are tags, so "dayofweek" completes to "dayOfWeek",
// one spelling each; variables keep their case.
std::vector<std::string> matching(std::vector<std::string> names, std::string_view prefix, bool tags) {
  std::erase_if(names, [&](const std::string& name) { return !starts_with_ignoring_case(name, prefix); });
  std::ranges::sort(names);
  auto last =
      tags ? std::unique(names.begin(), names.end(), same_tag) : std::unique(names.begin(), names.end());
  names.erase(last, names.end());
  return names;
}

// Where the string literal that the end of `line` is in opens (the
// position of its quote), and the position of every parenthesis still open
// there, innermost last. Text inside strings holds no parentheses.
struct OpenParts {
  std::optional<size_t> string_quote;
  std::vector<size_t> parentheses;
};

OpenParts open_parts(std::string_view line) {
  OpenParts open;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      open.string_quote = i;
    } else if (c == '(') {
      open.parentheses.push_back(i);
    } else if (c == ')' && !open.parentheses.empty()) {
      open.parentheses.pop_back();
    }
  }
  if (!quote) open.string_quote.reset();
  return open;
}

// A "-" that starts an argument, right after "(" or ",", begins a keyword.
bool starts_keyword(std::string_view before) {
  if (!before.ends_with('-')) return false;
  std::string_view rest = trim_right(before.substr(0, before.size() - 1));
  return rest.ends_with('(') || rest.ends_with(',');
}

// The keywords of the call whose argument list is open at `paren`: its
// keyword parameters, and the field selectors when it takes them (as a rest
// list or a keyword parameter, as add and get do).
std::vector<std::string> call_keywords(std::string_view line, size_t paren,
                                       const std::unordered_map<std::string, tivok9::Value>& variables) {
  std::string_view before = trim_right(line.substr(0, paren));
  size_t start = word_start(before);
  std::string_view name = before.substr(start);
  if (!is_identifier(name)) return {};
  tivok9::Tag tag = tivok9::intern(tivok9::utf16(name));
  std::string_view receiver = before.substr(0, start);
  std::vector<const TypeInfo*> types;
  std::vector<const tivok9::MethodInfo*> overloads;
  if (receiver.ends_with("->")) {
    const TypeInfo* type = receiver_type(receiver.substr(0, receiver.size() - 2), variables);
    types = type ? std::vector{type} : tivok9::all_types();
    for (const TypeInfo* t : types)
      std::ranges::copy(tivok9::chain_methods(t, tag), std::back_inserter(overloads));
  } else {
    overloads = free_call_overloads(tag);
    if (const TypeInfo* type = tivok9::find_type(tag)) types = {type};
  }
  std::vector<std::string> names = keyword_names(overloads);
  static const tivok9::Tag keyword = tivok9::intern(u"keyword");
  bool takes_selectors = std::ranges::any_of(overloads, [](const tivok9::MethodInfo* m) {
    return m->rest ||
           std::ranges::any_of(m->params, [](const tivok9::ParamInfo& p) { return p.type == keyword; });
  });
  if (takes_selectors) {
    for (const TypeInfo* t : types) std::ranges::copy(field_selectors(t), std::back_inserter(names));
  }
  return names;
}

// Inside timezone = '...' the zone IDs, inside help('...') the topics and
// documented names. Each candidate is cut to the part from the word the
// editor replaces, which starts after the last '/' or '-' typed.
std::vector<std::string> string_candidates(std::string_view line, size_t quote, size_t word) {
  std::string_view before = trim_right(line.substr(0, quote));
  std::vector<std::string> names;
  if (before.ends_with("=")) {
    before = trim_right(before.substr(0, before.size() - 1));
    std::string_view setter = before.substr(word_start(before));
    if (setter.size() != 8 || !starts_with_ignoring_case(setter, "timezone")) return {};
    names = zone_ids();
  } else if (before.ends_with("(") && trim_right(before.substr(0, before.size() - 1)).ends_with("help")) {
    names = help_topic_names();
  } else {
    return {};
  }
  std::string_view typed = line.substr(quote + 1);
  std::erase_if(names, [&](const std::string& name) { return !starts_with_ignoring_case(name, typed); });
  size_t cut = word - (quote + 1);
  for (std::string& name : names) name.erase(0, cut);
  std::ranges::sort(names);
  return names;
}

}  // namespace

Completion complete(std::string_view line, const std::unordered_map<std::string, tivok9::Value>& variables) {
  Completion result;
  result.start = word_start(line);
  OpenParts open = open_parts(line);
  if (open.string_quote) {
    result.candidates = string_candidates(line, *open.string_quote, result.start);
    return result;
  }
  std::string_view word = line.substr(result.start);
  std::string_view before = line.substr(0, result.start);
  if (starts_keyword(before) && !open.parentheses.empty()) {
    result.candidates = matching(call_keywords(line, open.parentheses.back(), variables), word, true);
  } else if (before.ends_with("->")) {
    before.remove_suffix(2);
    result.candidates = matching(method_names(receiver_type(before, variables)), word, true);
  } else if (before.ends_with("::")) {
    result.candidates = matching(type_names(), word, true);
  } else if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front()))) {
    return result;
  } else {
    std::vector<std::string> names = first_word_names();
    for (const auto& entry : variables) {
      if (entry.first.starts_with(word)) names.push_back(entry.first);
    }
    result.candidates = matching(std::move(names), word, false);
  }
  return result;
}

}  // namespace shell
