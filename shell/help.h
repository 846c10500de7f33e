// help(NAME), the shell's own free call: the documentation text that
// --doc NAME prints, as a string value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tivok9/runtime.h"

namespace shell {

tivok9::Tag help_tag();

// True unless a module registered a `help` of its own, which then wins.
bool help_is_builtin();

// The text for a subject named by a string or tag ("date", "date->add"),
// or for the type of any other value; help() without one gives the
// overview. Raises a tivok9::Failure naming the nearest known name when
// nothing is registered under the name.
std::u16string help_text(const std::optional<std::string>& subject);

// A topic ("layouts"), else the documentation of a type or method, as
// --doc prints it; nothing when neither has the name.
std::optional<std::string> help_page(const std::string& name);

// What help('...') can be asked about: the topics, the types and the
// methods ("date->add"), the free methods.
std::vector<std::string> help_topic_names();

// The name help() documents for a value: a string or tag names the
// subject; any other value stands for its type.
std::string help_subject(const tivok9::Value& value);

}  // namespace shell
