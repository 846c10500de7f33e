// The words the rows of module/methods.def are written in: the entries of a
// parameter table, and names for the fields a row leaves empty.
#pragma once

#include <array>

#include "tivok9/records.h"

namespace date_module::method_row {

using tivok9::kPrivate;
using tivok9::kProtected;
using tivok9::kPublic;

constexpr tivok9::ParamEntry required(const char16_t* name, const char16_t* type) {
  return {name, type, tivok9::kRequired};
}
constexpr tivok9::ParamEntry optional(const char16_t* name, const char16_t* type) {
  return {name, type, tivok9::kOptional};
}
constexpr tivok9::ParamEntry keyword(const char16_t* name, const char16_t* type) {
  return {name, type, tivok9::kKeyword};
}

template <typename... Entries>
constexpr std::array<tivok9::ParamEntry, sizeof...(Entries)> params(Entries... entries) {
  return {entries...};
}

inline constexpr const char16_t* kFreeMethod = nullptr;  // the owner of a free method
inline constexpr const char16_t* kRest = u"rest";
inline constexpr const char16_t* kNoRest = nullptr;
inline constexpr const char16_t* kNoReturn = nullptr;
inline constexpr const char16_t* kNoDoc = nullptr;

}  // namespace date_module::method_row
