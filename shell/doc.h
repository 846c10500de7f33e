// --doc: the documentation registered for a type or a method, laid out for
// reading.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tivok9/runtime.h"

namespace shell {

// A registered comment without its /**! and **/ (or */) markers, leading
// tabs, trailing blanks and the empty lines around it.
std::vector<std::string> comment_lines(std::u16string_view comment);

// "public date->add(-year::integer, [n::any], ...rest)::void"
std::string signature(const tivok9::MethodInfo& method);

// `name` is a type ("date"), a method of one ("date->add") or a free method
// ("threadvar_get"). False when nothing of that name is registered.
bool print_doc(std::string_view name, std::ostream& out);

}  // namespace shell
