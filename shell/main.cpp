// tivok9: loads the date module into the runtime, then runs scripts.
#include <iostream>

#include "doc.h"
#include "help.h"
#include "host_settings.h"
#include "options.h"
#include "pager.h"
#include "runner.h"
#include "session.h"
#include "tivok9/runtime.h"
#include "version.h"

namespace {

// Shared by wrong options, refused settings, a module that cannot be loaded and an unknown --doc
// name.
constexpr int kUsageStatus = 2;

// Returns the status so that main can report and leave in one statement.
int fail_setup(const std::string& message) {
  std::cerr << "tivok9: " << message << '\n';
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  shell::Options options;
  try {
    options = shell::parse_options(argc, argv);
  } catch (const shell::UsageError& error) {
    return fail_setup(std::string(error.what()) + "\nTry 'tivok9 --help'.");
  }
  // Answered before settings and module are touched, so --help works even when those are broken.
  if (options.help) {
    std::cout << shell::usage_text();
    return 0;
  }
  try {
    shell::apply_host_settings(options);
    tivok9::Interp interp;
    std::string module = shell::module_path(options, argv[0]);
    // --version and --doc come after this, so they too end with status 2 when the module is not
    // found or does not load.
    tivok9::Status loaded = tivok9::load_module(interp, module);
    if (!loaded.ok()) return fail_setup(tivok9::utf8(loaded.message));
    if (options.version) {
      std::cout << shell::version_text(module);
      return 0;
    }
    if (options.doc) {
      if (auto text = shell::help_page(*options.doc)) {
        // When page() returns false, the text goes to standard output directly.
        if (!shell::page(*text)) std::cout << *text;
        return 0;
      }
      std::string message = "nothing is registered under the name " + *options.doc;
      if (auto nearest = shell::nearest_documented_name(*options.doc))
        message += "; did you mean " + *nearest + "?";
      return fail_setup(message);
    }
    shell::Runner runner(interp);
    runner.set_script_args(options.script_args);
    // Reached only without --help, --version and --doc, which win in that order; the scripts'
    // result becomes the exit status.
    return shell::run_scripts(runner, options.scripts, options.time_runs);
  } catch (const shell::SettingError& error) {
    return fail_setup(error.what());
  }
}
