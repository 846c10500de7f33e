// What every fuzz target shares: one interpreter with the date module loaded
// and the zone, locale and clock pinned as the script tests pin them, input
// bytes as UTF-16, and the line between an outcome and a fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tivok9/runtime.h"

namespace fuzz {

// Loaded on first use; aborts when the module cannot be loaded.
tivok9::Interp& interp();

// Clears this thread's __date_format__ and __date_defhour__, so that no input
// depends on the ones before it.
void reset_thread_variables();

// UTF-8 decoded leniently: an encoded surrogate stays a lone code unit, so an
// input can carry an unpaired one; a byte that starts no sequence is U+FFFD.
std::u16string text16(std::string_view bytes);

// (the text before the first newline, the text after it); no newline gives
// the whole text and nothing.
std::pair<std::string_view, std::optional<std::string_view>> split_first_line(std::string_view text);

// A moment in the years 1 to 9999, in ms since 1970, from the eight bytes
// of the input at `at` (fewer at its end).
double moment_from(const uint8_t* data, size_t size, size_t at);

[[noreturn]] void fault(std::u16string_view what);

// A failure the runtime raises on purpose is an outcome; a C++ exception that
// escaped a method body arrives as an "Internal error" failure and is a fault.
void require_deliberate(const tivok9::Failure& failure);

// Runs one call: its value, or nothing when it failed deliberately.
template <class Call>
std::optional<tivok9::Value> attempt(Call&& call) {
  try {
    return call();
  } catch (const tivok9::Failure& failure) {
    require_deliberate(failure);
    return std::nullopt;
  }
}

// A date must stay readable whatever was done to it, failed calls included:
// its moment, inside the range of moments the calendar can hold, and its
// fields in a fixed pattern.
void require_readable(const tivok9::Value& date);

// A date that detection read from a text (one that has a layout) writes a text of its own layout
// (asString) that detection reads back as the same moment.
void require_detected_round_trip(const tivok9::Value& date);

tivok9::Value call_member(const tivok9::Value& target, std::u16string_view name,
                          const tivok9::Args& args = {});
tivok9::Value call_free(std::u16string_view name, const tivok9::Args& args = {});
tivok9::Tag tag(std::u16string_view name);

}  // namespace fuzz
