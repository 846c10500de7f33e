// The host's arithmetic a op b (op one of + - * / %): for two numbers the
// runtime's own number arithmetic, without a dispatch; every other case is
// the host's member call.
#pragma once

#include "host/host.h"

namespace date_module {

Value arithmetic(Interp& in, const Value& a, Tag op, const Value& b);

}  // namespace date_module
