// Writing and reading number texts against the C library on the same values and texts:
// FormatNumber beside snprintf("%.17Le") and ParseNumber beside strtold. Each benchmark handles
// one group of values per iteration; run with --benchmark_repetitions=N for medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/number_text.h"

namespace {

using tarvelo::Extended;

struct Group {
  const char* name;
  std::vector<Extended> values;
  std::vector<std::string> texts;  // FormatNumber of each value
};

std::vector<Group> MakeGroups() {
  std::vector<Group> groups = {
      {"integers", {0, 7, 42, -365, 1024, 65536, 123456789, 999999999999999}, {}},
      {"fractions", {0.1L, 0.2L, 0.30000000000000004L, -2.5L, 12345.678L, 3.14159265358979L, 0.00012345L, 99.99L}, {}},
      {"thirds", {1.0L / 3, 2.0L / 3, 1.0L / 7, -1.0L / 9, 100.0L / 3, 1.0L / 30000, 2e10L / 3, 1.0L / 81}, {}},
      {"exponents", {1e20L, 1.5e-7L, 6.02214076e23L, -1e-10L, 1.79769313486232e308L, 4.94065645841247e-324L,
                     1e4000L, 3.6e-4951L}, {}},
  };
  for (Group& g : groups) {
    for (Extended v : g.values) g.texts.push_back(tarvelo::FormatNumber(v));
  }
  return groups;
}

const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = MakeGroups();
  return groups;
}

void FormatNumber(benchmark::State& state, const Group* g) {
  for (auto _ : state) {
    for (Extended v : g->values) benchmark::DoNotOptimize(tarvelo::FormatNumber(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g->values.size()));
}

void Snprintf(benchmark::State& state, const Group* g) {
  char buffer[64];
  for (auto _ : state) {
    for (Extended v : g->values) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17Le", v));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g->values.size()));
}

void ParseNumber(benchmark::State& state, const Group* g) {
  for (auto _ : state) {
    for (const std::string& t : g->texts) benchmark::DoNotOptimize(tarvelo::ParseNumber(t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g->texts.size()));
}

void Strtold(benchmark::State& state, const Group* g) {
  for (auto _ : state) {
    for (const std::string& t : g->texts) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g->texts.size()));
}

// A million leading zeros: both readers must stay linear.
const std::string& LongText() {
  static const std::string text = std::string(1000000, '0') + "1.5";
  return text;
}
void ParseLongText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tarvelo::ParseNumber(LongText()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(LongText().size()));
}
void StrtoldLongText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(LongText().c_str(), nullptr));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(LongText().size()));
}

}  // namespace

int main(int argc, char** argv) {
  for (const Group& g : Groups()) {
    const std::string suffix = std::string("/") + g.name;
    benchmark::RegisterBenchmark(("FormatNumber" + suffix).c_str(), FormatNumber, &g);
    benchmark::RegisterBenchmark(("snprintf_17Le" + suffix).c_str(), Snprintf, &g);
  }
  for (const Group& g : Groups()) {
    const std::string suffix = std::string("/") + g.name;
    benchmark::RegisterBenchmark(("ParseNumber" + suffix).c_str(), ParseNumber, &g);
    benchmark::RegisterBenchmark(("strtold" + suffix).c_str(), Strtold, &g);
  }
  benchmark::RegisterBenchmark("ParseNumber/million_digits", ParseLongText);
  benchmark::RegisterBenchmark("strtold/million_digits", StrtoldLongText);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
