// The binding rules: arguments left to right; a keyword argument binds the
// keyword parameter of its name, or else counts as a positional keyword
// value; positionals fill the required, then the optional positional
// parameters; extras go to the rest list or refuse the call; every
// required parameter must be bound, and every bound value (void aside)
// must satisfy its parameter's type.
#include "binding.h"

#include <optional>

namespace tivok9 {
namespace {

// Hands out the positional slots: required parameters in declaration order,
// then optional ones.
class PositionalSlots {
 public:
  explicit PositionalSlots(const std::vector<ParamInfo>& params) : params_(params) {}

  std::optional<size_t> next() {
    for (; phase_ < 2; ++phase_, index_ = 0) {
      ParamKind wanted = phase_ == 0 ? kRequired : kOptional;
      for (; index_ < params_.size(); ++index_)
        if (params_[index_].kind == wanted) return index_++;
    }
    return std::nullopt;
  }

 private:
  const std::vector<ParamInfo>& params_;
  int phase_ = 0;
  size_t index_ = 0;
};

std::optional<size_t> keyword_slot(const MethodInfo& method, Tag keyword) {
  for (size_t i = 0; i < method.params.size(); ++i)
    if (method.params[i].kind == kKeyword && method.params[i].name == keyword) return i;
  return std::nullopt;
}

// An explicit void stands for an omitted value and satisfies every type.
bool fits(const Value& v, const ParamInfo& param) { return v.is_void() || value_satisfies(v, param.type); }

}  // namespace

bool bind(const MethodInfo& method, const Args& args, Binding& out) {
  const auto& params = method.params;
  out.params.assign(params.size(), Value());
  out.bound.assign(params.size(), false);
  out.rest.clear();
  PositionalSlots slots(params);

  auto place = [&](size_t i, const Value& v) {
    out.params[i] = v;
    out.bound[i] = true;
    return fits(v, params[i]);
  };

  for (const Arg& arg : args) {
    if (arg.keyword) {
      if (auto i = keyword_slot(method, arg.keyword); i && !out.bound[*i]) {
        if (!place(*i, arg.value)) return false;
        continue;
      }
    }
    Value positional = arg.keyword ? Value::keyword(arg.keyword, arg.value) : arg.value;
    if (auto i = slots.next()) {
      if (!place(*i, positional)) return false;
    } else if (method.rest) {
      out.rest.push_back(std::move(positional));
    } else {
      return false;
    }
  }
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].kind == kRequired && !out.bound[i]) return false;
  return true;
}

}  // namespace tivok9
