#pragma once

#include <cstddef>

#include "host/host.h"

namespace date_module {

// One method record and its documentation comment (null: none).
struct RegistrationRow {
  const tivok9::MethodRecord* record;
  const char16_t* doc;
};

extern const RegistrationRow registration_table[];
extern const size_t registration_table_size;

Value run(Interp& in, Frame& frame);

}  // namespace date_module
