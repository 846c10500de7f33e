// A module file checked before dlopen maps it. dlopen reads whatever the path
// names: a FIFO or a device would block it or feed it forever, and a file cut
// short leaves pages past its end that kill the process with SIGBUS when the
// loader touches them.
#pragma once

#include <optional>
#include <string>

namespace tivok9 {

// Why the file at `path` cannot be a whole module, or nothing when it is a
// regular file whose headers and segments fit in it. Names without a '/'
// (found by dlopen's own search), paths that cannot be opened and files that
// are no ELF objects of this machine's class are left for dlopen to judge.
std::optional<std::u16string> unloadable_module(const std::string& path);

}  // namespace tivok9
