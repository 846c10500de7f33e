// The default ordering of values, behind any->oncompare.
#pragma once

#include "tivok9/runtime.h"

namespace tivok9 {

// -1, 0 or 1 for values of the same kind (integers and decimals count as one
// kind); raises code::kIncomparable for values with no order between them.
int64_t natural_compare(Interp& state, const Value& a, const Value& b);

}  // namespace tivok9
