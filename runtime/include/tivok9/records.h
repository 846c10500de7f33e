// The constant registration records a module exports, and the entry
// signature of every method body. Each field is one machine word, so the
// offsets of a 32-bit build are 4 bytes a field.
#pragma once

#include <cstdint>
#include <span>

#include "tivok9/value.h"

namespace tivok9 {

class Interp;
struct MethodInfo;

// The target of a frame that has none (a module's run function).
inline const Value kNoTarget;

// What a running method body sees: the target, the bound parameters in
// declaration order (void where omitted) and the rest list (void when there
// were no extra arguments, else a static array of them; a keyword argument
// that named no parameter arrives there as a keyword value). The target and
// the parameters are the caller's values, which outlive the call: the frame
// refers to them rather than holding copies, whose reference counts would
// cost two atomic operations each a call.
struct Frame {
  const MethodInfo* method = nullptr;
  const Value& self = kNoTarget;
  std::span<const Value* const> params;
  Value rest;

  const Value& param(size_t i) const { return *params[i]; }
};

using MethodFn = Value (*)(Interp& state, Frame& frame);

enum ParamKind : uintptr_t {
  kRequired = 0,
  kOptional = 1,
  kKeyword = 3,  // optional keyword, passed as -name=value
};

enum Visibility : uintptr_t {
  kPublic = 0,
  kProtected = 1,
  kPrivate = 2,
};

struct ParamEntry {
  const char16_t* name;
  const char16_t* type;  // "any" for no constraint
  uintptr_t kind;        // ParamKind
};

struct MethodRecord {
  const char16_t* owner;    // null for a free method
  const char16_t* name;
  const char16_t* rest;     // "rest" for methods taking a rest list, else null
  const char16_t* returns;  // declared return type, or null
  MethodFn entry;
  uintptr_t flags;          // bits 16..31: parameter count; bits 0..15: Visibility
  const ParamEntry* params; // null when there are none
  uintptr_t reserved;
};

struct MemberEntry {
  const char16_t* name;
  uintptr_t word1, word2, word3;
};

struct TypeRecord {
  const char16_t* name;
  const char16_t* parent;   // null for a root type
  const char16_t* trait;    // null for none
  uintptr_t counts;         // bits 16..31: data-member count
  const MemberEntry* members;
  uintptr_t reserved;
};

struct TraitRecord {
  const char16_t* name;
  const char16_t* const* imports;  // null-terminated
};

constexpr uintptr_t method_flags(uintptr_t param_count, Visibility v) {
  return (param_count << 16) | v;
}
constexpr uintptr_t member_counts(uintptr_t member_count) { return member_count << 16; }

// The module's two exported entry points.
extern "C" {
using ModuleInitFn = void (*)();
using GetRunFuncFn = MethodFn (*)();
}

}  // namespace tivok9
