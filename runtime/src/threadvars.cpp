// Thread variables: one set per OS thread, gone when the thread ends.
#include <unordered_map>

#include "tivok9/runtime.h"

namespace tivok9 {
namespace {

std::unordered_map<Tag, Value>& variables() {
  thread_local std::unordered_map<Tag, Value> vars;
  return vars;
}

}  // namespace

Value threadvar_get(Tag name) {
  auto& vars = variables();
  auto it = vars.find(name);
  return it == vars.end() ? Value() : it->second;
}

void threadvar_set(Tag name, Value v) { variables()[name] = std::move(v); }

}  // namespace tivok9
