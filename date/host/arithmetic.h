// The host's arithmetic a op b (op one of + - * / %), computed in place for
// two numbers whose result the host would give without a failure; every
// other case, overflow and division by zero included, is the host's member
// call, so that its results and failures stay the host's own.
#pragma once

#include "host/host.h"

namespace date_module {

Value arithmetic(Interp& in, const Value& a, Tag op, const Value& b);

}  // namespace date_module
