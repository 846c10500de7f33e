// What a failed call's message gains in the shell: the overloads that exist
// when none accepted the arguments, with what the arguments got wrong (a
// keyword none of them has, a string where a locale or a date belongs), the
// nearest known name when the name is unknown, the nearest field selector,
// and the nearest zone IDs for an unknown zone.
#pragma once

#include <string>

#include "tivok9/runtime.h"

namespace shell {

// target->name(...) failed: its message, with "; date->format has: ..." when
// the method exists but took none of the arguments, or "; did you mean
// 'year'?" when the target's type (its parents and `any` included) has no
// method of that name.
std::u16string with_method_hint(const tivok9::Failure& failure, const tivok9::Value& target, tivok9::Tag name,
                                const tivok9::Args& args);

// name(...) failed: likewise for type creators and free methods.
std::u16string with_free_call_hint(const tivok9::Failure& failure, tivok9::Tag name,
                                   const tivok9::Args& args);

// left < right and the like failed: "write date('...')" when a string was
// compared with a date.
std::u16string with_comparison_hint(const tivok9::Failure& failure, const tivok9::Value& left,
                                    const tivok9::Value& right);

// The message of an unknown zone or locale ("Unknown time zone: Europe/Berln")
// with the nearest known IDs; any other message as it is.
std::u16string with_name_hint(const std::u16string& message);

// "; did you mean Europe/Berlin?" for a zone ID ICU does not know, else "".
std::string nearest_zones_hint(const std::string& id);

// "; did you mean fr_FR?" for a locale ID ICU has no data for, else "".
std::string nearest_locales_hint(const std::string& id);

// The creators and free methods a call name(...) can reach.
std::vector<const tivok9::MethodInfo*> free_call_overloads(tivok9::Tag name);

// The keyword parameters of the overloads, as registered, each as often as it occurs.
std::vector<std::string> keyword_names(const std::vector<const tivok9::MethodInfo*>& overloads);

// The field selectors (-day, -dayOfWeek) that a value of the type accepts
// where a method takes them; none for a type without them.
std::vector<std::string> field_selectors(const tivok9::TypeInfo* type);

// The dispatcher's refusal of exactly the call name(args) on a value of
// `type` (null for a free call), not of one made further in; null otherwise.
const tivok9::RefusedCall* refusal_of(const tivok9::Failure& failure, const tivok9::TypeInfo* type,
                                      tivok9::Tag name, const tivok9::Args& args);

// True when the failure is that refusal and its message names the call as
// the shell would: "No method date->get that accepts ...", or "date->getfield
// is private ..." for a method of the type itself.
bool names_the_call(const tivok9::Failure& failure, const tivok9::TypeInfo* type, tivok9::Tag name,
                    const tivok9::Args& args);

// A name that can be called as name(...): a type with a creator, a free
// method, or help.
bool is_callable_name(tivok9::Tag name);

// Every such name, free methods first.
std::vector<std::string> callable_names();

}  // namespace shell
