/*
 * Settles the default zone, the default locale and the pinned moment, then finds the module file.
 * An option wins over the environment, and the two fail differently: a refused option becomes a
 * SettingError that names it, while a locale from the environment that is refused is reported and
 * en_US takes its place. The results go straight into the runtime's defaults; nothing is kept
 * here.
 */
#include "host_settings.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "method_hint.h"
#include "system_zone.h"
#include "tivok9/runtime.h"

namespace shell {
namespace {

// An unset variable and one set empty both come back as empty text, so callers need one test for
// the two.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Turns the runtime's Failure into a SettingError, the type main catches, and adds the nearest
// known names and the origin, as in "(from --zone)".
template <typename Apply>
void apply_setting(const std::string& value, const std::string& origin, Apply&& apply) {
  try {
    apply(value);
  } catch (const tivok9::Failure& failure) {
    throw SettingError(tivok9::utf8(with_name_hint(failure.message())) + " (from " + origin + ")");
  }
}

}  // namespace

Setting locale_from_environment() {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    std::string_view value = environment(name);
    if (value.empty()) continue;
    // "de_DE.UTF-8@euro" is cut at the first '.' or '@' and gives "de_DE"; with neither, the whole
    // value stays.
    value = value.substr(0, value.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as C too.
    if (value.empty() || value == "C" || value == "POSIX") return {"en_US", name};
    return {std::string(value), name};
  }
  return {"en_US", "the built-in default"};
}

// The options are the user's own and refused when wrong; the environment
// is whatever the session has, so a zone or locale there that cannot be
// used is said once and replaced.
void apply_host_settings(const Options& options) {
  auto set_zone = [](const std::string& id) { tivok9::set_default_zone(tivok9::utf16(id)); };
  auto set_locale = [](const std::string& id) { tivok9::set_default_locale(id); };
  if (options.zone) {
    apply_setting(*options.zone, "--zone", set_zone);
  } else if (EnvironmentZone zone = zone_from_environment(); zone.id) {
    if (!zone.warning.empty()) std::cerr << zone.warning << '\n';
    set_zone(*zone.id);
  }
  if (options.locale) {
    apply_setting(*options.locale, "--locale", set_locale);
  } else {
    Setting locale = locale_from_environment();
    try {
      set_locale(locale.value);
    } catch (const tivok9::Failure& failure) {
      std::cerr << "tivok9: " << tivok9::utf8(with_name_hint(failure.message())) << " (from " << locale.origin
                << "); using en_US\n";
      set_locale("en_US");
    }
  }
  if (options.now) tivok9::pin_now(*options.now);
}

std::string module_path(const Options& options, const char* argv0) {
  if (options.module) return *options.module;
  // The executable itself, not a symlink or copy's folder it was started from.
  std::error_code error;
  // The error_code overload does not throw; where the link cannot be read, the path is built from
  // argv0 instead.
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(argv0, error);
  std::filesystem::path folder = executable.parent_path();
  std::string looked;
  for (const std::filesystem::path& candidate :
       {folder / "date.so", folder / TIVOK9_INSTALLED_MODULE_DIR / "date.so"}) {
    std::filesystem::path path = candidate.lexically_normal();
    if (std::filesystem::exists(path, error)) return path.string();
    // Both places end up in the message, joined as "A and B".
    looked += (looked.empty() ? "" : " and ") + path.string();
  }
  throw SettingError("cannot find the date module: looked for " + looked +
                     " (give its path with --module PATH)");
}

}  // namespace shell
