// What tivok9 --version prints: the versions of the shell, of the runtime
// and module it loaded (with the files they came from) and of ICU.
#pragma once

#include <string>

namespace shell {

// The module at module_path has been loaded.
std::string version_text(const std::string& module_path);

}  // namespace shell
