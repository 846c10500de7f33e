// The tests that call the shell's parts in this process need the date
// module registered, once for the whole program.
#pragma once

#include "tivok9/runtime.h"

inline bool date_module_loaded() {
  static const bool loaded = [] {
    tivok9::Interp interp;
    return tivok9::load_module(interp, TIVOK9_MODULE_PATH).ok();
  }();
  return loaded;
}
