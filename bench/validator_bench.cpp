// Validation and full evaluation of long and deeply nested expressions: the cost should grow
// linearly with the number of calls and with the depth of nesting.
//
//   validator_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/validator.h"

namespace {

// Joins `times` copies of part, reserved up front so the string grows once; zero copies give an
// empty string.
std::string Repeat(std::string_view part, std::int64_t times) {
  std::string out;
  out.reserve(part.size() * static_cast<std::size_t>(times));
  for (std::int64_t i = 0; i < times; ++i) out += part;
  return out;
}

// «sin(1)+sin(1)+...+1»: n calls in a row.
std::string CallsInARow(std::int64_t n) { return Repeat("sin(1)+", n) + "1"; }
// «sin(sin(...sin(1)...))»: n calls nested.
std::string NestedCalls(std::int64_t n) { return Repeat("sin(", n) + "1" + Repeat(")", n); }

// A first call outside the loop checks that the text is accepted, so a rejected text skips the
// benchmark instead of timing the rejection path.
void RunValidate(benchmark::State& state, const std::string& text) {
  const tarvelo::CharacterSets sets = tarvelo::CharacterSets::Standard();
  tarvelo::ValidatorBuffers buffers;  // kept from call to call, as the engine keeps its own
  std::string errors;
  if (!tarvelo::ValidateExpression(text, errors, sets, buffers)) {
    state.SkipWithError("the text was rejected");
    return;
  }
  // The character sets, buffers and error string are all made once above, so only the validation
  // itself is timed.
  for (auto _ : state) {
    bool ok = tarvelo::ValidateExpression(text, errors, sets, buffers);
    benchmark::DoNotOptimize(ok);
  }
  // N is the count of calls or the depth of nesting, which Complexity(oN) fits the time against.
  // The bytes are the text length: CallsInARow(100) is 7*100+1 = 701 bytes, NestedCalls(100) is
  // 4*100+1+100 = 501.
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Same shape as RunValidate, but one Engine evaluates the text on every iteration, and a failed
// first evaluation reports the engine's errors.
void RunEvaluate(benchmark::State& state, const std::string& text) {
  tarvelo::Engine engine;
  double value = 0;
  std::string errors;
  if (!engine.Evaluate(text, value, errors)) {
    state.SkipWithError(("the evaluation failed: " + errors).c_str());
    return;
  }
  for (auto _ : state) {
    bool ok = engine.Evaluate(text, value, errors);
    benchmark::DoNotOptimize(ok);
    // The value is kept observable too, so that the evaluation has to produce it.
    benchmark::DoNotOptimize(value);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ValidateCallsInARow(benchmark::State& state) { RunValidate(state, CallsInARow(state.range(0))); }
void BM_ValidateNestedCalls(benchmark::State& state) { RunValidate(state, NestedCalls(state.range(0))); }
void BM_EvaluateCallsInARow(benchmark::State& state) { RunEvaluate(state, CallsInARow(state.range(0))); }
void BM_EvaluateNestedCalls(benchmark::State& state) { RunEvaluate(state, NestedCalls(state.range(0))); }

// A multiplier of 10 gives the arguments 100, 1,000, 10,000 and 100,000; the nested variants stop
// at 10,000.
BENCHMARK(BM_ValidateCallsInARow)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_ValidateNestedCalls)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(BM_EvaluateCallsInARow)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_EvaluateNestedCalls)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
