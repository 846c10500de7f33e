// help(NAME), the shell's own free call: the documentation text that
// --doc NAME prints, as a string value.
#pragma once

#include <optional>
#include <string>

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

// The name help() documents for a value: a string or tag names the
// subject; any other value stands for its type.
std::string help_subject(const tivok9::Value& value);

}  // namespace shell
