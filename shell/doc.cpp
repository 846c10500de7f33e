/*
 * Turns the type and method registry into readable text. A name is split at "->" and looked up as
 * a type, a method of a type or a free method; the print helpers then write signatures and
 * comments to one string stream. Both the full pages and the one-line summaries rest on
 * comment_lines, which strips a raw comment down to its text. When a lookup finds nothing,
 * nearest_documented_name searches the same registry for a close spelling. Nothing is kept between
 * calls.
 */
#include "doc.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "help_topics.h"
#include "reference.h"
#include "signature.h"
#include "suggest.h"
#include "tivok9/runtime.h"

namespace shell {
namespace {

using tivok9::utf8;

std::string name_of(tivok9::Tag tag) { return utf8(tag->name()); }

// The result is a view into `text`, so the caller's string must outlive it. Text of blanks alone
// gives an empty view.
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

bool continues_sentence(const std::string& line) {
  return !line.empty() && std::islower(static_cast<unsigned char>(line.front()));
}

// The end of the first sentence: a full stop followed by a blank or the end.
size_t sentence_end(const std::string& text) {
  // A dot inside a word or number is passed over, and the result counts the stop itself: "1.5
  // days. More" gives 9. Text without a full stop gives its whole size, the same as text that ends
  // in one.
  for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
    if (dot + 1 == text.size() || text[dot + 1] == ' ') return dot + 1;
  }
  return text.size();
}

void print_comment(const std::vector<std::string>& lines, std::ostream& out) {
  // Empty lines get no indent, so the output has no lines of bare blanks.
  for (const std::string& line : lines) out << (line.empty() ? "" : "    ") << line << '\n';
}

// For a method registered without a text, the shell's own line and example.
void print_reference(const tivok9::MethodInfo& method, const std::string& indent, std::ostream& out) {
  std::optional<MethodReference> page = reference_for(method);
  if (!page) return;
  out << indent << page->summary << '\n';
  out << indent << "example: " << page->example << '\n';
}

// The overloads of one name stand together and share one reference page.
bool last_of_its_name(const std::vector<const tivok9::MethodInfo*>& methods, size_t i) {
  // Only the next entry is looked at, so the list must keep overloads of one name side by side.
  // The owner counts too, because reachable_overloads puts a parent's methods after the type's
  // own, and each owner's group ends separately.
  return i + 1 == methods.size() || methods[i + 1]->name != methods[i]->name ||
         methods[i + 1]->owner != methods[i]->owner;
}

// One line a method, with the first sentence of its comment under it.
void print_summary(const std::vector<const tivok9::MethodInfo*>& methods, std::ostream& out) {
  for (size_t i = 0; i < methods.size(); ++i) {
    out << "  " << signature(*methods[i]) << '\n';
    std::string summary = summary_line(methods[i]->doc);
    if (!summary.empty()) {
      // A method's own text wins over the reference page. An overload without text that is not the
      // last of its name shows its signature alone.
      out << "      " << summary << '\n';
    } else if (last_of_its_name(methods, i)) {
      print_reference(*methods[i], "      ", out);
    }
  }
}

// Every overload with its whole comment.
void print_overloads(const std::vector<const tivok9::MethodInfo*>& methods, std::ostream& out) {
  for (size_t i = 0; i < methods.size(); ++i) {
    if (i > 0) out << '\n';
    out << signature(*methods[i]) << '\n';
    print_comment(comment_lines(methods[i]->doc), out);
    // Unlike print_summary, this asks for the page whether or not the overload has a comment;
    // reference_for decides if there is one.
    if (last_of_its_name(methods, i)) print_reference(*methods[i], "    ", out);
  }
}

void print_type(const tivok9::TypeInfo& type, std::ostream& out) {
  out << "type " << name_of(type.name);
  if (type.parent) out << ", parent " << name_of(type.parent->name);
  for (size_t i = 0; i < type.traits.size(); ++i)
    out << (i == 0 ? ", traits " : ", ") << name_of(type.traits[i]);
  out << '\n';
  for (size_t i = 0; i < type.members.size(); ++i)
    out << (i == 0 ? "data members: " : ", ") << name_of(type.members[i]);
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
  // Free methods that bear the type's own name are its creators. They are listed here because
  // documentation() stops at the type and does not go on to the free method of that name.
  const auto& creators = tivok9::free_methods(type.name);
  if (!creators.empty()) {
    out << "\nfree methods:\n";
    print_summary(creators, out);
  }
}

// The overloads of the name that the type and its parents define, nearest
// type first (any's have a page of their own).
std::vector<const tivok9::MethodInfo*> reachable_overloads(const tivok9::TypeInfo* type, tivok9::Tag name) {
  std::vector<const tivok9::MethodInfo*> found;
  // A name defined by both the type and a parent yields both sets of overloads; nothing is dropped
  // as overridden.
  for (; type; type = type->parent)
    std::ranges::copy_if(type->methods, std::back_inserter(found), [&](auto* m) { return m->name == name; });
  return found;
}

const tivok9::TypeInfo* type_named(std::string_view name) {
  return tivok9::find_type(tivok9::intern(tivok9::utf16(name)));
}

std::vector<std::string> type_names() {
  std::vector<std::string> names;
  for (const tivok9::TypeInfo* type : tivok9::all_types()) names.push_back(name_of(type->name));
  return names;
}

std::vector<std::string> free_method_names() {
  std::vector<std::string> names;
  for (tivok9::Tag name : tivok9::free_method_names()) names.push_back(name_of(name));
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string topic_lines() {
  std::string lines;
  for (const HelpTopic& topic : help_topics()) {
    std::string call = "help('" + topic.name + "')";
    // Pads the call to 21 columns so that the summaries line up: help('dates') has 13 characters
    // and gets 8 blanks. A call of 21 or more gets one blank, and the test also keeps the unsigned
    // subtraction from wrapping.
    lines += "  " + call + std::string(call.size() < 21 ? 21 - call.size() : 1, ' ') + topic.summary + "\n";
  }
  return lines;
}

}  // namespace

std::vector<std::string> comment_lines(std::u16string_view comment) {
  // `text` owns the characters that `body`, `raw` and `indent` point into, so it must stay
  // unchanged until the lines are copied out below.
  std::string text = utf8(comment);
  std::string_view body = trim(text);
  body = without_prefix(body, {"/**!", "/**", "/*"});
  body = without_suffix(body, {"**/", "*/"});
  std::vector<std::string_view> raw;
  for (;;) {
    size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    // On a line of blanks alone the search gives npos, and npos + 1 is 0, so the line becomes
    // empty. The piece after the last newline is pushed as well, so `raw` has at least one entry
    // for raw.front().
    raw.push_back(line.substr(0, line.find_last_not_of(" \t\r") + 1));
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  // The first line may share the opening marker's line; the others carry
  // the comment's indentation, which goes, while deeper indents stay.
  raw.front() = trim(raw.front());
  // No value means that no line has been measured yet; an empty value means that some line starts
  // at the margin and nothing may be cut.
  std::optional<std::string_view> indent;
  for (size_t i = 1; i < raw.size(); ++i) {
    if (raw[i].empty()) continue;
    std::string_view own = raw[i].substr(0, raw[i].find_first_not_of(" \t"));
    if (!indent) indent = own;
    // Keeps the leading characters that both indents share, compared one by one with no tab width
    // assumed: two tabs against a tab and two spaces leave one tab.
    size_t common = std::ranges::mismatch(*indent, own).in1 - indent->begin();
    indent = indent->substr(0, common);
  }
  std::vector<std::string> lines;
  for (size_t i = 0; i < raw.size(); ++i) {
    std::string_view line = raw[i];
    // Each non-empty line after the first took part in the measuring, so it is at least as long as
    // the shared indent.
    if (i > 0 && indent && !line.empty()) line.remove_prefix(indent->size());
    lines.emplace_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Trailing empty lines are gone by now, so a comment without any text leaves an empty list here,
  // which callers take as no documentation text.
  auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  lines.erase(lines.begin(), first);
  return lines;
}

std::string summary_line(std::u16string_view comment) {
  std::vector<std::string> lines = comment_lines(comment);
  if (lines.empty()) return {};
  std::string text = lines.front();
  // The size test also holds when the text ends in a full stop, so one line too many may be
  // joined; the final cut drops it again. "Adds a" and "duration. Returns" give "Adds a duration."
  for (size_t i = 1; i < lines.size() && sentence_end(text) == text.size() && continues_sentence(lines[i]);
       ++i) {
    text += " " + lines[i];
  }
  return text.substr(0, sentence_end(text));
}

std::optional<std::string> documentation(std::string_view name) {
  std::ostringstream out;
  size_t arrow = name.find("->");
  // Without an arrow the position is npos, and substr then takes the whole name.
  const tivok9::TypeInfo* type = type_named(name.substr(0, arrow));
  if (arrow != std::string_view::npos) {
    if (!type) return std::nullopt;
    auto overloads = reachable_overloads(type, tivok9::intern(tivok9::utf16(name.substr(arrow + 2))));
    if (overloads.empty()) return std::nullopt;
    print_overloads(overloads, out);
    return out.str();
  }
  // A type is tried before a free method, so a name that is both shows the type's page.
  if (type) {
    print_type(*type, out);
    return out.str();
  }
  const auto& free = tivok9::free_methods(tivok9::intern(tivok9::utf16(name)));
  if (free.empty()) return std::nullopt;
  print_overloads(free, out);
  return out.str();
}

std::optional<std::string> nearest_documented_name(std::string_view name) {
  size_t arrow = name.find("->");
  if (arrow == std::string_view::npos) {
    // Both kinds of name go into one list, since a name without an arrow may have been meant as
    // either.
    std::vector<std::string> candidates = type_names();
    std::ranges::copy(free_method_names(), std::back_inserter(candidates));
    return nearest_name(name, candidates);
  }
  std::string type_part(name.substr(0, arrow));
  const tivok9::TypeInfo* type = type_named(type_part);
  if (!type) {
    auto nearest_type = nearest_name(type_part, type_names());
    if (!nearest_type) return std::nullopt;
    // Only the type is corrected and the method part is passed on unchecked, so the suggested name
    // may itself still be unknown.
    return *nearest_type + std::string(name.substr(arrow));
  }
  std::vector<std::string> methods;
  // Parents are searched too, since documentation() accepts their methods under this type's name.
  for (const tivok9::TypeInfo* t = type; t; t = t->parent) {
    for (const tivok9::MethodInfo* method : t->methods) methods.push_back(method_name(*method));
  }
  auto nearest_method = nearest_name(name.substr(arrow + 2), methods);
  if (!nearest_method) return std::nullopt;
  return type_part + "->" + *nearest_method;
}

std::string help_overview() {
  // Only the usage lines are fixed text. Topics, types and free methods are read from their tables
  // at each call, so the lists follow what is registered.
  return "help(NAME) shows the documentation registered for NAME:\n"
         "  help(date)           a type: its comment, then every method with the first\n"
         "                       sentence of its comment\n"
         "  help('date->add')    a method: each overload with its whole comment\n"
         "  help('serialize')    a free method\n"
         "  help(d)              the type of d's value (a string or tag names the subject)\n"
         "The same text is printed by tivok9 --doc NAME. Topics:\n" +
         topic_lines() +
         "Methods registered without a text get the shell's own line and example.\n"
         "\n"
         "types: " +
         joined(type_names()) +
         "\n"
         "free methods: " +
         joined(free_method_names()) + "\n";
}

}  // namespace shell
