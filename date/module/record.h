// Declares or defines a constant record exported under its record name
// (which holds dots and '$', so it is given as an assembler name).
#pragma once

#include "tivok9/records.h"

#define DATE_EXPORTED extern "C" __attribute__((visibility("default")))
#define DATE_METHOD_RECORD(ident, record_name) \
  DATE_EXPORTED const tivok9::MethodRecord ident __asm__(record_name)
