// One calculation request from text beside muparser's parse and evaluation of the same expression.
//
// Ours: CalculatorModel::Calculate with a view that draws nothing: cleaning, the "@@" split,
// validation, evaluation with number texts between the steps, formatting of the result and its
// history line. The history is cleared after each request (as tarvelo-cli does), so it stays short.
// muparser, two ways: muparser_fresh builds a new mu::Parser for every expression (its functions
// and operators defined anew, then SetExpr and Eval), muparser_setexpr gives the text to one parser
// made up front (SetExpr and Eval only). Both parse the text again every time: SetExpr drops the
// bytecode of the previous text, even when the text is the same.
//
// Each expression is one benchmark family, the variants side by side. For medians that the noise of
// a shared machine does not bend, run with
//   peer_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// (bench/run.sh does, and works out the ratios). Without muparser only ours is measured.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculator_model.h"
#include "engine/engine.h"
#include "engine/number_text.h"

#ifdef TARVELO_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// A request that never gets as far as a box: every expression here succeeds.
class NullView final : public tarvelo::app::CalculatorView {
 public:
  void ShowWarning(std::string_view, std::string_view) override {}
};

struct Case {
  std::string name;
  std::string text;
};

// «1+2+...+9+1+2+...» with n single-digit terms: 10,000 terms still fit under muparser's limit of
// 20,000 characters for one expression.
std::string SumOfTerms(int n) {
  std::string text;
  text.reserve(static_cast<std::size_t>(2 * n));
  for (int k = 0; k < n; ++k) {
    if (k > 0) text.push_back('+');
    text.push_back(static_cast<char>('1' + k % 9));
  }
  return text;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"mixed", "sin(1)+(-2+(3-4))*20/100"}, {"precedence", "1+2*3-4/2"},   {"max5", "max(1,2,3,4,5)"},
      {"sqrt", "sqrt(2)*sqrt(2)"},           {"parens", "((1+2)*(3+4))/5"}, {"sum10", SumOfTerms(10)},
      {"sum100", SumOfTerms(100)},           {"sum1000", SumOfTerms(1000)}, {"sum10000", SumOfTerms(10000)},
  };
  return cases;
}

void Ours(benchmark::State& state, const Case* c) {
  tarvelo::Engine engine;
  NullView view;
  tarvelo::app::CalculatorModel model(engine, view);
  model.SetExpressionText(c->text);
  if (model.Calculate() != tarvelo::app::RequestOutcome::Succeeded) {
    state.SkipWithError("the request failed");
    return;
  }
  state.SetLabel(model.ResultText());
  for (auto _ : state) {
    model.SetExpressionText(c->text);
    benchmark::DoNotOptimize(model.Calculate());
    model.Clear();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(c->text.size()));
}

#ifdef TARVELO_HAVE_MUPARSER
// The value as our result box would show it, so that the label tells whether both agree.
std::string Shown(double value) { return tarvelo::FormatNumber(value); }

// muparser parsing the text again every time: on a new parser each time (fresh) or on one parser
// made up front.
template <bool Fresh>
void Muparser(benchmark::State& state, const Case* c) {
  try {
    mu::Parser parser;
    parser.SetExpr(c->text);
    state.SetLabel(Shown(parser.Eval()));
    for (auto _ : state) {
      if constexpr (Fresh) {
        mu::Parser fresh;
        fresh.SetExpr(c->text);
        benchmark::DoNotOptimize(fresh.Eval());
      } else {
        parser.SetExpr(c->text);
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
  } catch (const mu::Parser::exception_type& e) {
    state.SkipWithError(e.GetMsg().c_str());
    return;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(c->text.size()));
}
#endif

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : Cases()) {
    benchmark::RegisterBenchmark(("request/" + c.name).c_str(), Ours, &c)->Unit(benchmark::kMicrosecond);
#ifdef TARVELO_HAVE_MUPARSER
    benchmark::RegisterBenchmark(("muparser_fresh/" + c.name).c_str(), Muparser<true>, &c)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("muparser_setexpr/" + c.name).c_str(), Muparser<false>, &c)
        ->Unit(benchmark::kMicrosecond);
#endif
  }
#ifndef TARVELO_HAVE_MUPARSER
  std::fputs(
      "peer_bench: muparser was not found when this was built (libmuparser-dev): its "
      "benchmarks are skipped, only ours run\n",
      stderr);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
