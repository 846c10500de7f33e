// Thread variables: one set per OS thread, gone when the thread ends. Each
// variable holds its name's tag, so a name a script computed stays only while
// its variable is set; setting void unsets it.
#include <unordered_map>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

struct Variable {
  TagHold name;
  Value value;
};

std::unordered_map<Tag, Variable>& variables() {
  thread_local std::unordered_map<Tag, Variable> vars;
  return vars;
}

}  // namespace

Value threadvar_get(Tag name) {
  auto& vars = variables();
  auto it = vars.find(name);
  return it == vars.end() ? Value() : it->second.value;
}

void threadvar_set(Tag name, Value v) {
  auto& vars = variables();
  if (v.is_void()) {
    vars.erase(name);
    return;
  }
  auto it = vars.find(name);
  if (it == vars.end()) it = vars.emplace(name, Variable{TagHold(name), Value()}).first;
  it->second.value = std::move(v);
}

// The hold finds the tag the variable holds, if it is set, and lets go of a
// tag made only for the look.
Value threadvar_get_named(std::u16string_view name) { return threadvar_get(TagHold(name).tag()); }

void threadvar_set_named(std::u16string_view name, Value v) {
  threadvar_set(TagHold(name).tag(), std::move(v));
}

}  // namespace tivok9
