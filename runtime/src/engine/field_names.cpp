// Interface: the names of the fields (see field_names.h).
#include "engine/field_names.h"

#include <string>

#include "tivok9/failure.h"

namespace tivok9::engine {

std::u16string field_name(UCalendarDateFields field) {
  switch (field) {
#define TIVOK9_FIELD_NAME(field, name) \
  case field:                          \
    return u"" #name;
    TIVOK9_CALENDAR_FIELDS(TIVOK9_FIELD_NAME)
#undef TIVOK9_FIELD_NAME
    default:
      return u"number " + utf16(std::to_string(static_cast<int>(field)));
  }
}

}  // namespace tivok9::engine
