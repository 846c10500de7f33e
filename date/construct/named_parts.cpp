// date(-year=..., -month=..., ..., -dateGMT=..., -locale=...): the current
// moment with the given parts replaced through the type's own setters, and
// resolved into the moment they name. With no arguments this is also
// `date()`, the current moment.
#include <array>

#include "module/bodies.h"

namespace date_module::body {

namespace {

// The parameters' positions in the record, in declaration order.
constexpr size_t kFirstPart = 0;
constexpr size_t kDateGMT = 6;
constexpr size_t kLocale = 7;

}  // namespace

Value oncreate_from_parts(Interp& in, Frame& f) {
  inherited(in, f, names.oncreate, {locale_or_default(in, f.param(kLocale))});
  const std::array part_setters = {names.year_e, names.month_e,  names.day_e,
                                   names.hour_e, names.minute_e, names.second_e};
  bool written = false;
  for (size_t i = 0; i < part_setters.size(); ++i) {
    const Value& part = f.param(kFirstPart + i);
    if (part.is_void()) continue;
    member(in, f.self, part_setters[i], {as_integer(in, part)});
    written = true;
  }
  // The current moment, with no part written, has nothing to resolve.
  if (written) resolve_moment(in, f);
  // The parts are wall-clock values of the default zone; GMT only shows the moment they name.
  if (f.param(kDateGMT).truthy()) member(in, f.self, names.timezone_e, {TIVOK9_DATE_TEXT(u"GMT")});
  return f.self;
}

}  // namespace date_module::body
