// A module file checked before dlopen maps it: the loader maps each segment
// the ELF headers name, and a file cut short leaves pages past its end that
// kill the process with SIGBUS when the loader touches them.
#pragma once

#include <optional>
#include <string>

namespace tivok9 {

// Why the file at `path` cannot be a whole module, or nothing when its
// headers and segments fit in it. Names without a '/' (found by dlopen's own
// search) and files that are no ELF objects of this machine's class are left
// for dlopen to judge.
std::optional<std::u16string> truncated_module(const std::string& path);

}  // namespace tivok9
