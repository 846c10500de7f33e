// The date module loaded once into this test process, with the zone, locale
// and clock pinned as the script tests pin them, and the calls the stress
// tests make through the runtime's C++ call API.
#pragma once

#include <string>
#include <string_view>

#include "tivok9/runtime.h"

namespace stress {

using tivok9::Arg;
using tivok9::Args;
using tivok9::Value;

inline constexpr double kPinnedNow = 1206997509250.0;  // 2008-03-31 14:05:09.250 in Los Angeles
inline constexpr std::u16string_view kDefaultZone = u"America/Los_Angeles";

// Loads the module on first use; later calls only check that it is loaded.
void load_date_module();

// One thread's calls: an Interp of its own, and every call counted.
class DateCalls {
 public:
  DateCalls() { load_date_module(); }

  Value member(const Value& target, std::u16string_view name, const Args& args = {});
  Value free(std::u16string_view name, const Args& args = {});
  Value date(const Args& args) { return free(u"date", args); }
  std::u16string text(const Value& v) { return tivok9::display_string(in_, v); }
  // The runtime's three-way comparison, as the shell's < and == use it.
  int64_t compare(const Value& a, const Value& b);
  std::u16string format(const Value& date, std::u16string_view pattern);

  static Arg keyword(std::u16string_view name, Value v) { return Arg(tivok9::intern(name), std::move(v)); }
  static Value str(std::u16string_view s) { return Value::string(std::u16string(s)); }

  long calls() const { return calls_; }

 private:
  tivok9::Interp in_;
  long calls_ = 0;
};

// "name: message" of a failure, so that a result log can hold failures too.
std::u16string describe(const tivok9::Failure& failure);

}  // namespace stress
