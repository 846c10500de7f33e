// Loading a module: dlopen, its init function, then its run function. The
// library stays loaded once its init has run, because whatever it registered
// points into it.
#include <cxxabi.h>
#include <dlfcn.h>

#include "interp.h"
#include "module_file.h"
#include "registry.h"

namespace tivok9 {
namespace {

Status load_failure(const std::string& path, std::u16string_view why) {
  return Status::failure(code::kLoad, u"Cannot load module " + utf16(path) + u": " + std::u16string(why));
}

std::u16string last_dl_error() {
  const char* e = dlerror();
  return e ? utf16(e) : u"unknown error";
}

template <class Fn>
Fn find_entry(void* library, const char* name) {
  return reinterpret_cast<Fn>(dlsym(library, name));
}

// What an entry point threw, as a load failure's reason, or nothing when it
// returned. A module may throw anything, not only exceptions.
template <class Entry>
std::optional<std::u16string> thrown_by(std::u16string_view entry, Entry&& call) {
  try {
    call();
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::u16string(entry) + u" threw: " + utf16(e.what());
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread goes on unwinding
  } catch (...) {
    return std::u16string(entry) + u" threw a value that is not an exception";
  }
}

}  // namespace

Status load_module(Interp& state, const std::string& path) {
  registry::ensure_ready();
  if (auto why = unloadable_module(path)) return load_failure(path, *why);
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return load_failure(path, last_dl_error());
  auto init = find_entry<ModuleInitFn>(library, "tivok9_module_init");
  auto get_run = find_entry<GetRunFuncFn>(library, "tivok9_get_run_func");
  if (!init || !get_run) {
    dlclose(library);
    return load_failure(path, u"it lacks the entry point " +
                                  std::u16string(init ? u"tivok9_get_run_func" : u"tivok9_module_init"));
  }
  if (auto why = thrown_by(u"tivok9_module_init", init)) return load_failure(path, *why);
  MethodFn run = nullptr;
  if (auto why = thrown_by(u"tivok9_get_run_func", [&] { run = get_run(); })) return load_failure(path, *why);
  if (!run) return load_failure(path, u"tivok9_get_run_func gave no run function");
  try {
    Frame frame;
    impl_of(state).run(state, run, frame);
    return {};
  } catch (const Failure& f) {
    return Status::failure(f.code(), utf16(path) + u": " + f.message());
  }
}

}  // namespace tivok9
