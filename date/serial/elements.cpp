// The serialized form of a date: one element "str" holding its wall-clock
// text to the second. No zone goes with it, so a restored date shows the same
// wall-clock in its own zone.
#include "module/bodies.h"

namespace date_module::body {

namespace {

constexpr std::u16string_view kKey = u"str";
constexpr std::u16string_view kPattern = u"yyyy-MM-dd HH:mm:ss";
// Written with the extended year: after Christ the same digits as the year,
// before it a year of its own (1 BC is 0000, 44 BC -0043), which kPattern's
// year reads back into a date of our era as the year it was. The plain
// year would write 44 BC as 0044 and restore it as 44 AD.
constexpr std::u16string_view kWritePattern = u"uuuu-MM-dd HH:mm:ss";
// Written and read in one locale of ASCII digits, whatever the default
// locale of the thread that saves or restores: the text must read back
// anywhere.
constexpr std::u16string_view kLocale = u"en_US_POSIX";

Value saving_locale(Interp& in) { return free_call(in, names.locale, {str(kLocale)}); }

}  // namespace

// serializationElements() -> a static array of one serialization_element
Value serializationelements(Interp& in, Frame& f) {
  Value text = member(in, f.self, names.format, {str(kWritePattern), Arg(names.locale, saving_locale(in))});
  Value element = free_call(in, names.serialization_element, {str(kKey), text});
  return Value::static_array({element});
}

// acceptDeserializedElement(d::serialization_element) -> void; elements
// with another key are ignored. The empty text of a cleared date marks the
// date cleared; any other text that does not read fails, naming it.
Value acceptdeserializedelement(Interp& in, Frame& f) {
  const Value& element = f.param(0);
  if (!same_value(in, member(in, element, names.key), str(kKey))) return Value();
  Value text = member(in, element, names.value);
  Value read = member(in, f.self, names.parse,
                      {text, Arg(names.format, str(kPattern)), Arg(names.locale, saving_locale(in))});
  if (!read.truthy() && as_text(in, text).truthy()) {
    Value message =
        str(u"Cannot restore a date from the saved text '" + as_text(in, text).as_string() + u"'");
    free_call(in, names.fail, {free_call(in, names.error_code_invalidparameter), message});
  }
  return Value();
}

}  // namespace date_module::body
