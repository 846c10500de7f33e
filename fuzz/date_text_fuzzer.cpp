// date(text) with any text. The whole input goes through layout detection,
// and a text that reads writes its date back and reads it again as the same
// moment; when it has a first line, that line is also the -format for the
// rest. Odd sized inputs run with __date_defhour__ set, as a script may have it.
#include "harness.h"

namespace {

using tivok9::Value;

void construct(const std::u16string& text, const std::optional<std::u16string>& format) {
  tivok9::Args args{Value::string(text)};
  if (format) args.emplace_back(fuzz::tag(u"format"), Value::string(*format));
  std::optional<Value> date = fuzz::attempt([&] { return fuzz::call_free(u"date", args); });
  if (!date) return;
  fuzz::require_readable(*date);
  if (!format)
    fuzz::attempt([&] {
      fuzz::require_detected_round_trip(*date);
      return Value();
    });
  fuzz::attempt([&] { return fuzz::call_member(*date, u"asString"); });
  fuzz::attempt([&] { return fuzz::call_member(*date, u"serializationElements"); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::reset_thread_variables();
  if (size % 2 == 1) tivok9::threadvar_set(fuzz::tag(u"__date_defhour__"), Value::integer(12));
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  construct(fuzz::text16(bytes), std::nullopt);
  auto [first_line, rest] = fuzz::split_first_line(bytes);
  if (rest) construct(fuzz::text16(*rest), fuzz::text16(first_line));
  return 0;
}
