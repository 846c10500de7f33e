// What a failed call's message gains in the shell: the overloads that exist
// when none accepted the arguments, or the nearest known name when the name
// is unknown.
#pragma once

#include <string>

#include "tivok9/runtime.h"

namespace shell {

// target->name(...) failed: its message, with "; date->format has: ..." when
// the method exists but took none of the arguments, or "; did you mean
// 'year'?" when the target's type (its parents and `any` included) has no
// method of that name.
std::u16string with_method_hint(const tivok9::Failure& failure, const tivok9::Value& target, tivok9::Tag name);

// name(...) failed: likewise for type creators and free methods.
std::u16string with_free_call_hint(const tivok9::Failure& failure, tivok9::Tag name);

// A name that can be called as name(...): a type with a creator, a free
// method, or help.
bool is_callable_name(tivok9::Tag name);

// Every such name, free methods first.
std::vector<std::string> callable_names();

}  // namespace shell
