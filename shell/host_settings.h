// The host settings the shell applies before anything runs: the default
// zone, the default locale and the pinned moment, from the options or the
// environment, and where the module is.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "options.h"

namespace shell {

// A setting the runtime refused; main prints it and exits with status 2.
struct SettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A setting and where it came from ("--locale", "LANG", ...), for messages.
struct Setting {
  std::string value;
  std::string origin;
};

// LC_ALL, LC_TIME or LANG without encoding and modifier; C and POSIX mean
// en_US; en_US when none is set.
Setting locale_from_environment();

// Applies zone, locale and pinned moment; raises SettingError naming the
// option that was refused. A zone or locale of the environment that cannot
// be used is replaced, with a warning.
void apply_host_settings(const Options& options);

// --module, else the first date.so found in the folders the module may be
// in: beside the running executable (as built), then the installed module
// folder relative to it. Raises SettingError naming each place looked in.
std::string module_path(const Options& options, const char* argv0);

}  // namespace shell
