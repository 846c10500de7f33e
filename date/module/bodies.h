// The method bodies, one a row of the method list (module/methods.def). Each
// is named after its method in lower case, "=" written "_e" and the operators
// op_plus and op_minus; an overload adds what it takes or does
// (oncreate_from_text, getfield_by_tag). Each subsystem folder defines its own.
#pragma once

#include "host/host.h"

namespace date_module::body {

#define METHOD(body, ...) Value body(Interp&, Frame&);
#include "module/methods.def"
#undef METHOD

}  // namespace date_module::body
