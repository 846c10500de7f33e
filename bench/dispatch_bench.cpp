// Dispatch alone: member calls of methods whose bodies do nothing, so that
// what is timed is finding the method, binding the arguments and running the
// frame. The type is a subtype, so the search passes a level first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <span>

#include "stack.h"
#include "tivok9/call_site.h"

namespace bench {

namespace {

using tivok9::Frame;
using tivok9::Interp;

Value nothing(Interp&, Frame&) { return Value(); }

// What a module's body does: calls built from braced lists, one at a time.
constexpr int kInnerCalls = 100;
Value hundred_calls(Interp& in, Frame& f) {
  static const Tag one = tag(u"one");
  for (int i = 0; i < kInnerCalls; ++i) in.call_member(f.self, one, {Value::integer(i)});
  return Value();
}

// The same calls from one call site, as the module's bodies make them.
Value hundred_calls_at_a_site(Interp& in, Frame& f) {
  static const Tag one = tag(u"one");
  static constinit tivok9::CallSite site;
  for (int i = 0; i < kInnerCalls; ++i) tivok9::call_member(in, site, f.self, one, {Value::integer(i)});
  return Value();
}

constexpr tivok9::ParamEntry kOne[] = {{u"n", u"integer", tivok9::kRequired}};
constexpr tivok9::ParamEntry kThree[] = {{u"n", u"integer", tivok9::kRequired},
                                         {u"s", u"string", tivok9::kRequired},
                                         {u"x", u"any", tivok9::kOptional}};
constexpr tivok9::ParamEntry kKeywords[] = {{u"day", u"integer", tivok9::kKeyword},
                                            {u"hour", u"integer", tivok9::kKeyword}};

constexpr tivok9::TypeRecord kBase{u"bench_dispatch_base", nullptr, nullptr, 0, nullptr, 0};
constexpr tivok9::TypeRecord kLeaf{u"bench_dispatch", u"bench_dispatch_base", nullptr, 0, nullptr, 0};

constexpr tivok9::MethodRecord method(const char16_t* name, std::span<const tivok9::ParamEntry> params = {},
                                      tivok9::MethodFn entry = nothing) {
  return {u"bench_dispatch_base",
          name,
          nullptr,
          nullptr,
          entry,
          tivok9::method_flags(params.size(), tivok9::kPublic),
          params.empty() ? nullptr : params.data(),
          0};
}
constexpr tivok9::MethodRecord kMethods[] = {
    method(u"zero"),
    method(u"hundred", {}, hundred_calls),
    method(u"one", kOne),
    method(u"three", kThree),
    method(u"keywords", kKeywords),
    method(u"hundredAtASite", {}, hundred_calls_at_a_site),
};

Value target() {
  static const Value made = [] {
    Interp& in = interp();
    for (const auto* type : {&kBase, &kLeaf})
      if (!tivok9::prim_register_compiled_type2(&in, type, nullptr).ok()) std::abort();
    for (const auto& record : kMethods)
      if (!tivok9::prim_register_compiled_method2(&in, &record, nullptr).ok()) std::abort();
    Value out;
    if (!tivok9::prim_ascopy_name(&in, tag(u"bench_dispatch"), &out).ok()) std::abort();
    return out;
  }();
  return made;
}

void member_call(benchmark::State& state, const char16_t* name, const Args& args) {
  Value self = target();
  Interp& in = interp();
  Tag method = tag(name);
  for (auto _ : state) benchmark::DoNotOptimize(in.call_member(self, method, args));
}

void member_call_at_a_site(benchmark::State& state, const char16_t* name, const Args& args) {
  Value self = target();
  Interp& in = interp();
  Tag method = tag(name);
  static constinit tivok9::CallSite site;
  for (auto _ : state) benchmark::DoNotOptimize(tivok9::call_member(in, site, self, method, args));
}

// Per inner call: the time of one outer call over kInnerCalls.
void nested_calls(benchmark::State& state, const char16_t* outer) {
  Value self = target();
  Interp& in = interp();
  Tag hundred = tag(outer);
  for (auto _ : state) in.call_member(self, hundred, {});
  state.SetItemsProcessed(state.iterations() * kInnerCalls);
}

[[maybe_unused]] const bool registered = [] {
  static const Args none, one{Value::integer(1)}, three{Value::integer(1), text(u"s"), Value::decimal(2.5)},
      keywords{Arg(tag(u"hour"), Value::integer(2)), Arg(tag(u"day"), Value::integer(1))};
  benchmark::RegisterBenchmark("dispatch/member0", member_call, u"zero", none);
  benchmark::RegisterBenchmark("dispatch/member1", member_call, u"one", one);
  benchmark::RegisterBenchmark("dispatch/member3", member_call, u"three", three);
  benchmark::RegisterBenchmark("dispatch/keywords2", member_call, u"keywords", keywords);
  benchmark::RegisterBenchmark("dispatch/nested100", nested_calls, u"hundred");
  // The same calls, each from a call site that remembers what it reached.
  benchmark::RegisterBenchmark("dispatch/site_member0", member_call_at_a_site, u"zero", none);
  benchmark::RegisterBenchmark("dispatch/site_member1", member_call_at_a_site, u"one", one);
  benchmark::RegisterBenchmark("dispatch/site_member3", member_call_at_a_site, u"three", three);
  benchmark::RegisterBenchmark("dispatch/site_keywords2", member_call_at_a_site, u"keywords", keywords);
  benchmark::RegisterBenchmark("dispatch/site_nested100", nested_calls, u"hundredAtASite");
  return true;
}();

}  // namespace

}  // namespace bench
