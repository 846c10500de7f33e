// The method bodies, one a row of the method list (module/methods.def), each
// named after what its overload does. Each subsystem folder defines its own.
#pragma once

#include "host/host.h"

namespace date_module::body {

#define METHOD(body, ...) Value body(Interp&, Frame&);
#include "module/methods.def"
#undef METHOD

}  // namespace date_module::body
