/*
 * Gives benchmark code one interpreter per thread and builds values through it; make_date goes
 * through interp, so zone, locale and module are set up before its first call.
 */
#include "stack.h"

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

namespace bench {

namespace {

void load_module_once(tivok9::Interp& in) {
  static std::once_flag once;
  // Only the first caller's interpreter is passed to load_module; threads arriving meanwhile block
  // here until it finishes.
  std::call_once(once, [&] {
    tivok9::set_default_zone(u"America/Los_Angeles");
    tivok9::set_default_locale("en_US");
    tivok9::Status loaded = tivok9::load_module(in, TIVOK9_MODULE_PATH);
    if (!loaded.ok()) {
      std::cerr << "tivok9_bench: " << tivok9::utf8(loaded.message) << '\n';
      std::exit(1);
    }
  });
}

}  // namespace

tivok9::Interp& interp() {
  thread_local tivok9::Interp in;
  load_module_once(in);
  return in;
}

Tag tag(std::u16string_view name) { return tivok9::intern(name); }

Value text(std::u16string_view s) { return Value::string(std::u16string(s)); }

Value make_date(std::u16string_view when) {
  tivok9::Interp& in = interp();
  Value d = in.call_free(tag(u"date"), {text(when)});
  // Unreadable text yields a cleared date rather than a failure, so it has to be tested for.
  if (in.call_member(d, tag(u"'clear'"), {}).truthy()) {
    std::cerr << "tivok9_bench: date('" << tivok9::utf8(when) << "') does not read\n";
    std::exit(1);
  }
  return d;
}

}  // namespace bench
