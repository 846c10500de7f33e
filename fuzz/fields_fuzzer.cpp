// Field setters, set, add, roll, subtract, + and any other member call with
// any integers, decimals and selectors, on one date. The input is text:
//
//   first line      the start date: a VALUE, so seconds or a text; empty for date(0)
//   NAME= VALUE     a setter: year= 2009
//   NAME ITEM...    a member call: add day=3 -hour 90 / set month=2 / + 75
//
// An ITEM is name=VALUE (a keyword argument), -name (a keyword alone, true)
// or VALUE (positional). A VALUE is read as an integer, else a decimal (nan,
// inf and 1e300 included), else true, false, null or void, else @N (the
// duration of N seconds), else it is a string. After every line the date
// must still read; an add or subtract whose amounts all have one sign, and
// a + of a number, must not move the moment the other way. The input runs
// with the engine's fast paths off, then on: each line must give the same
// result and leave the same moment and fields both ways.
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/fast_paths.h"
#include "harness.h"

namespace {

using tivok9::Arg;
using tivok9::Kind;
using tivok9::Value;

template <class Number>
std::optional<Number> number(std::string_view word) {
  Number n{};
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return n;
}

Value seconds_span(int64_t seconds) {
  Value start = fuzz::call_free(u"date", {Value::integer(0)});
  Value end = fuzz::call_free(u"date", {Value::integer(seconds)});
  return fuzz::call_free(u"duration", {start, end});
}

std::optional<Value> value_of(std::string_view word) {
  if (auto i = number<int64_t>(word)) return Value::integer(*i);
  if (auto d = number<double>(word)) return Value::decimal(*d);
  if (word == "true" || word == "false") return Value::boolean(word == "true");
  if (word == "null") return Value::null();
  if (word == "void") return Value();
  if (word.starts_with('@')) {
    if (auto seconds = number<int64_t>(word.substr(1)))
      return fuzz::attempt([&] { return seconds_span(*seconds); });
  }
  return Value::string(fuzz::text16(word));
}

std::optional<Arg> item_of(std::string_view word) {
  size_t equals = word.find('=');
  if (equals != std::string_view::npos && equals > 0) {
    std::optional<Value> value = value_of(word.substr(equals + 1));
    if (!value) return std::nullopt;
    return Arg(fuzz::tag(fuzz::text16(word.substr(0, equals))), *value);
  }
  if (word.size() > 1 && word.starts_with('-') && !number<double>(word)) {
    return Arg(fuzz::tag(fuzz::text16(word.substr(1))), Value::boolean(true));
  }
  std::optional<Value> value = value_of(word);
  if (!value) return std::nullopt;
  return Arg(*value);
}

// -1, 0 or 1 for every argument when all are numbers of one sign; else 2.
int common_sign(const tivok9::Args& args) {
  int sign = 0;
  for (const Arg& arg : args) {
    double amount;
    if (arg.value.is(Kind::Integer))
      amount = static_cast<double>(arg.value.as_int());
    else if (arg.value.is(Kind::Decimal) && std::isfinite(arg.value.as_dec()))
      amount = std::trunc(arg.value.as_dec());
    else
      return 2;
    int s = amount > 0 ? 1 : amount < 0 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign) return 2;
    if (s != 0) sign = s;
  }
  return sign;
}

double moment(const Value& date) { return fuzz::call_member(date, u"asRaw").as_dec(); }

void require_direction(double before, double after, int sign, std::u16string_view what) {
  bool wrong = (sign > 0 && after < before) || (sign < 0 && after > before);
  if (wrong) {
    fuzz::fault(std::u16string(what) + u" moved the moment the wrong way: " +
                tivok9::utf16(std::to_string(before)) + u" -> " + tivok9::utf16(std::to_string(after)));
  }
}

// Dates are read on copies, which leave the date itself in the state of
// resolution the line left it in, for the next line to meet.
Value copy_of(const Value& date) { return fuzz::call_member(date, u"asCopy"); }

// What a call gave, as text.
std::u16string shown(const std::optional<Value>& result) {
  if (!result) return u"failure";
  switch (result->kind()) {
    case Kind::Integer:
      return tivok9::utf16(std::to_string(result->as_int()));
    case Kind::Object:
      return tivok9::utf16(std::to_string(moment(*result)));
    case Kind::String:
      return result->as_string();
    default:
      return u"done";
  }
}

// The date's moment and every field its pattern letters show, week fields included.
std::u16string shown_date(const Value& date) {
  std::u16string out = tivok9::utf16(std::to_string(moment(date))) + u" ";
  return out +
         fuzz::call_member(copy_of(date), u"format", {Value::string(u"G y-M-d H:m:s.S Z D E e F w W Y a h")})
             .as_string();
}

// One line run on the date: what it gave and what the date shows after it.
std::u16string run_line(const Value& date, std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t start = 0; start < line.size();) {
    size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  if (words.empty()) return u"";
  std::u16string name = fuzz::text16(words[0]);
  tivok9::Args args;
  for (size_t i = 1; i < words.size(); ++i) {
    std::optional<Arg> arg = item_of(words[i]);
    if (!arg) return u"";
    args.push_back(*arg);
  }
  double before = moment(date);
  std::optional<Value> result = fuzz::attempt([&] { return fuzz::call_member(date, name, args); });
  fuzz::require_readable(copy_of(date));
  int sign = common_sign(args);
  if (result && sign != 2) {
    if (name == u"add") require_direction(before, moment(date), sign, name);
    if (name == u"subtract") require_direction(before, moment(date), -sign, name);
    if (name == u"+" && result->is(Kind::Object)) require_direction(before, moment(*result), sign, name);
  }
  if (result && result->is(Kind::Object) && result->as_object().type() == date.as_object().type()) {
    fuzz::require_readable(*result);
  }
  return shown(result) + u" -> " + shown_date(date) + u"\n";
}

// Every line run on the date that the first line makes; what each gave.
std::u16string run_input(std::string_view bytes) {
  fuzz::reset_thread_variables();
  auto [start, lines] = fuzz::split_first_line(bytes);
  std::optional<Value> first = start.empty() ? Value::integer(0) : value_of(start);
  if (!first) return u"";
  std::optional<Value> date = fuzz::attempt([&] { return fuzz::call_free(u"date", {*first}); });
  if (!date) return u"";
  fuzz::require_readable(copy_of(*date));
  std::u16string transcript = shown_date(*date) + u"\n";
  for (std::string_view rest = lines.value_or(""); !rest.empty();) {
    auto [line, after] = fuzz::split_first_line(rest);
    transcript += run_line(*date, line);
    rest = after.value_or("");
  }
  return transcript;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::interp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tivok9::engine::set_fast_paths_enabled(false);
  std::u16string plain = run_input(bytes);
  tivok9::engine::set_fast_paths_enabled(true);
  std::u16string fast = run_input(bytes);
  if (plain != fast)
    fuzz::fault(u"the fast paths and the plain ones differ:\n" + plain + u"against\n" + fast);
  return 0;
}
