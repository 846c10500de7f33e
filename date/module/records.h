// The exported records: the trait, the type and one record a row of the
// method list, with the type's documentation comment.
#pragma once

#include "module/record.h"

DATE_EXPORTED const tivok9::TraitRecord rec_trait __asm__("trait.$$trait.date");
DATE_EXPORTED const tivok9::TypeRecord rec_type __asm__("type.date");
#define METHOD(body, record_name, ...) DATE_METHOD_RECORD(rec_##body, record_name);
#include "module/methods.def"
#undef METHOD

namespace date_module {
extern const char16_t* const type_doc;
}  // namespace date_module
