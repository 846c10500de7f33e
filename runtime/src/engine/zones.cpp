// Rules for zones: identifiers checked before ICU sees them, a switch
// resolved at once, daylight time told by the offset. switch_zone chooses
// between ICU's own zone and a shared one (shared_zone.h).
#include "engine/zones.h"

#include <string>

#include "engine/engine.h"
#include "engine/fast_paths.h"
#include "engine/fast_prototypes.h"
#include "engine/icu_status.h"
#include "engine/shared_zone.h"
#include "tivok9/failure.h"

namespace tivok9::engine {

using namespace std::string_view_literals;

namespace {

constexpr std::u16string_view kUnknownZone = u"Etc/Unknown";

[[noreturn]] void fail_unknown_zone(std::u16string_view id) {
  fail(code::kInvalidParameter, u"Unknown time zone: " + std::u16string(id));
}

}  // namespace

// ICU's canonical name decides: an unknown identifier comes back either as an error or as
// Etc/Unknown, so that name itself is refused too. A custom offset such as GMT-08:00 passes
// because is_system_id is not consulted.
void require_known_zone(std::u16string_view id) {
  // set_default_zone hands ICU a null-terminated string, which an embedded null would cut short.
  if (id.empty() || id.find(u'\0') != std::u16string_view::npos) fail_unknown_zone(id);
  std::u16string canonical(64, u'\0');
  UBool is_system_id = false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length =
      ucal_getCanonicalTimeZoneID(id.data(), static_cast<int32_t>(id.size()), canonical.data(),
                                  static_cast<int32_t>(canonical.size()), &is_system_id, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) fail_unknown_zone(id);  // no zone name is this long
  if (U_FAILURE(status)) fail_unknown_zone(id);
  // Without the trim, the buffer's trailing nulls would keep the comparison below from ever
  // matching.
  canonical.resize(static_cast<size_t>(length));
  if (canonical == kUnknownZone) fail_unknown_zone(id);
}

void switch_zone(UCalendar* calendar, std::u16string_view id) {
  require_known_zone(id);
  // Read once, so that both decisions below follow the same answer.
  bool sharing = fast_paths_enabled();
  UErrorCode status = U_ZERO_ERROR;
  if (!sharing || !set_shared_zone(calendar, id)) {
    ucal_setTimeZone(calendar, id.data(), static_cast<int32_t>(id.size()), &status);
    check(status, u"ucal->settimezone"sv);
    if (sharing) share_zone(calendar);
  }
  // The value read is dropped; the get itself makes ICU compute the pending fields, whichever
  // branch set the zone.
  ucal_get(calendar, UCAL_MILLISECOND, &status);
  check(status, u"ucal->settimezone"sv);
}

bool in_daylight_time(UCalendar* calendar) {
  UErrorCode status = U_ZERO_ERROR;
  // In milliseconds: an hour ahead reads as 3600000, standard time as 0.
  int32_t daylight_offset = ucal_get(calendar, UCAL_DST_OFFSET, &status);
  check(status, u"ucal->inDaylightTime"sv);
  return daylight_offset != 0;
}

void set_default_zone(const std::u16string& id) {
  require_known_zone(id);
  UErrorCode status = U_ZERO_ERROR;
  ucal_setDefaultTimeZone(id.c_str(), &status);
  check(status, u"set_default_zone");
  // Reached only once ICU has accepted the new default.
  default_zone_changed();
}

}  // namespace tivok9::engine
