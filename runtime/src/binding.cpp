// The binding rules: arguments left to right; a keyword argument binds the
// keyword parameter of its name, or else counts as a positional keyword
// value; positionals fill the required, then the optional positional
// parameters; extras go to the rest list or refuse the call; every
// required parameter must be bound, and every bound value must satisfy its
// parameter's type (void satisfies that of an optional parameter).
#include "binding.h"

#include <algorithm>
#include <optional>

#include "registry.h"

namespace tivok9 {
namespace {

std::optional<size_t> keyword_slot(const MethodInfo& method, Tag keyword) {
  for (size_t i = 0; i < method.params.size(); ++i)
    if (method.params[i].kind == kKeyword && method.params[i].name == keyword) return i;
  return std::nullopt;
}

// An explicit void stands for an omitted value where one may be omitted: an
// optional or keyword parameter of any type takes it. A required one takes
// void only when its type does.
bool fits(const MethodInfo& method, const BindingPlan& plan, size_t i, const Value& v) {
  if (plan.unconstrained[i]) return true;
  if (v.is_void())
    return method.params[i].kind != kRequired || registry::value_satisfies(v, method.params[i].type);
  return registry::value_satisfies(v, method.params[i].type);
}

// The slots of one call depth serve methods of every size: they grow, and
// never shrink, so that binding allocates and constructs nothing.
void start_binding(const MethodInfo& method, Binding& out) {
  size_t count = method.params.size();
  if (out.params.size() < count) out.params.resize(count);
  std::fill_n(out.params.begin(), count, &kOmitted);
  out.rest.clear();
  out.made.clear();
}

}  // namespace

BindingPlan plan_binding(const std::vector<ParamInfo>& params) {
  BindingPlan plan;
  for (ParamKind kind : {kRequired, kOptional})
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].kind == kind) plan.positional.push_back(i);
  plan.required = static_cast<size_t>(std::ranges::count(params, kRequired, &ParamInfo::kind));
  plan.keywords = std::ranges::any_of(params, [](const ParamInfo& p) { return p.kind == kKeyword; });
  for (const ParamInfo& p : params) plan.unconstrained.push_back(p.type == intern(u"any"));
  return plan;
}

bool bind(const MethodInfo& method, const Args& args, Binding& out) {
  const BindingPlan& plan = registry::plan_of(method);
  start_binding(method, out);
  if (plan.keywords) out.bound.assign(method.params.size(), false);
  size_t positionals = 0;  // how many of plan.positional are bound, in order

  // Required parameters come first in the plan, so only positionals bind them.
  auto place = [&](size_t i, const Value& v) {
    out.params[i] = &v;
    return fits(method, plan, i, v);
  };
  auto place_positional = [&](const Value& v) {
    if (positionals < plan.positional.size()) return place(plan.positional[positionals++], v);
    if (!method.rest) return false;
    out.rest.push_back(v);
    return true;
  };

  for (const Arg& arg : args) {
    if (!arg.keyword) {
      if (!place_positional(arg.value)) return false;
      continue;
    }
    if (plan.keywords) {
      if (auto i = keyword_slot(method, arg.keyword); i && !out.bound[*i]) {
        out.bound[*i] = true;
        if (!place(*i, arg.value)) return false;
        continue;
      }
    }
    // Room for every argument at the first, so that no value made here moves.
    out.made.reserve(args.size());
    out.made.push_back(Value::keyword(arg.keyword, arg.value));
    if (!place_positional(out.made.back())) return false;
  }
  return positionals >= plan.required;
}

std::optional<size_t> positional_parameter(const MethodInfo& method, size_t position) {
  const std::vector<size_t>& positional = registry::plan_of(method).positional;
  if (position >= positional.size()) return std::nullopt;
  return positional[position];
}

}  // namespace tivok9
