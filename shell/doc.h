// The documentation registered for a type or a method, laid out for
// reading: what --doc and help() show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A registered comment without its /**! and **/ (or */) markers, leading
// tabs, trailing blanks and the empty lines around it.
std::vector<std::string> comment_lines(std::u16string_view comment);

// The comment's first sentence on one line: its first line, joined with the
// lines that plainly continue it (they start in lower case), up to the
// first full stop.
std::string summary_line(std::u16string_view comment);

// `name` is a type ("date": its comment and every method, one line each),
// a method of one ("date->add": each overload with its whole comment) or a
// free method ("threadvar_get"). Nothing when no such name is registered.
std::optional<std::string> documentation(std::string_view name);

// The registered name nearest to one that documentation() did not know.
std::optional<std::string> nearest_documented_name(std::string_view name);

// help() without an argument: how to ask, and what there is to ask about.
std::string help_overview();

}  // namespace shell
