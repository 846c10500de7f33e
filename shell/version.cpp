/*
 * Builds the version report by asking the loaded libraries: ICU through its own calls, the runtime
 * through a function whose address also locates its file, the module through a symbol looked up by
 * name. The shell's own version is compiled in. A failed lookup leaves a placeholder in the text.
 */
#include "version.h"

#include <dlfcn.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include "tivok9/runtime.h"

namespace shell {
namespace {

std::string icu_version_string(const UVersionInfo version) {
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  return text;
}

// The file the runtime library was loaded from.
std::string runtime_file() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&tivok9::runtime_version), &info) == 0 || !info.dli_fname)
    return "?";
  return info.dli_fname;
}

// A module built before modules reported their version has none to give.
std::string module_version(const std::string& module_path) {
  using VersionFn = const char* (*)();
  // RTLD_NOLOAD finds the module only if it is already in the process; the handle still counts as
  // a reference, which dlclose gives back.
  void* handle = dlopen(module_path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return "(version unknown)";
  auto version = reinterpret_cast<VersionFn>(dlsym(handle, "tivok9_module_version"));
  // Copied before dlclose, as the characters may lie in the module's own memory.
  std::string text = version ? version() : "(version unknown)";
  dlclose(handle);
  return text;
}

}  // namespace

std::string version_text(const std::string& module_path) {
  UVersionInfo icu, unicode;
  u_getVersion(icu);
  u_getUnicodeVersion(unicode);
  UErrorCode status = U_ZERO_ERROR;
  const char* tzdata = icu::TimeZone::getTZDataVersion(status);
  return std::string("tivok9 ") + TIVOK9_VERSION + "\n" + "runtime " + tivok9::runtime_version() + " (" +
         runtime_file() + ")\n" + "module date " + module_version(module_path) + " (" + module_path + ")\n" +
         "ICU " + icu_version_string(icu) + ", Unicode " + icu_version_string(unicode) + ", time zone data " +
         (U_SUCCESS(status) ? tzdata : "?") + "\n";
}

}  // namespace shell
