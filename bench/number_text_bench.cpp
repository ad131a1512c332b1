// Writing and reading number texts against the C library on the same values and texts:
// FormatNumber beside snprintf("%.17Le") and ParseNumber beside strtold. Each benchmark handles
// one group of values per iteration; run with --benchmark_repetitions=N for medians.

#include <benchmark/benchmark.h>

#include <cmath>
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
  std::vector<std::string> texts;       // FormatNumber of each value
  std::vector<long double> references;  // each value as the C library's long double, for its peers
};

// The extended value nearest to a decimal text (the values are the same in every build).
Extended Read(const char* text) { return tarvelo::ParseNumber(text); }

// Exact: long double holds every extended value.
long double AsLongDouble(Extended x) {
  const int biased = x.SignExponent() & 0x7FFF;
  const long double magnitude =
      std::ldexp(static_cast<long double>(x.Significand()), (biased == 0 ? 1 : biased) - 16383 - 63);
  return x.SignBit() ? -magnitude : magnitude;
}

std::vector<Group> MakeGroups() {
  const Extended one = 1;
  std::vector<Group> groups = {
      {"integers", {0, 7, 42, -365, 1024, 65536, 123456789, 999999999999999}, {}, {}},
      {"fractions",
       {Read("0.1"), Read("0.2"), Read("0.30000000000000004"), Read("-2.5"), Read("12345.678"),
        Read("3.14159265358979"), Read("0.00012345"), Read("99.99")},
       {},
       {}},
      {"thirds",
       {one / 3, 2 / (one * 3), one / 7, -one / 9, 100 / (one * 3), one / 30000, 20000000000 / (one * 3), one / 81},
       {},
       {}},
      {"exponents",
       {Read("1e20"), Read("1.5e-7"), Read("6.02214076e23"), Read("-1e-10"), Read("1.79769313486232e308"),
        Read("4.94065645841247e-324"), Read("1e4000"), Read("3.6e-4951")},
       {},
       {}},
  };
  for (Group& g : groups) {
    for (Extended v : g.values) {
      g.texts.push_back(tarvelo::FormatNumber(v));
      g.references.push_back(AsLongDouble(v));
    }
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
    for (long double v : g->references) {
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

// Digit strings past 2^64, where every further digit is ten times the value plus the digit,
// rounded once: 20 to 40 digits, with and without a fraction part and an exponent.
const std::vector<std::string>& LongDigitTexts() {
  static const std::vector<std::string> texts = {
      "5741819076337045339679",
      "123456789012345678901234567890",
      "3.14159265358979323846264338327950288",
      "99999999999999999999999999",
      "0.000123456789012345678901234567",
      "1844674407370955161712345e-300",
      "27182818284590452353602874713526624977e4000",
      "-602214076000000000000000.5",
  };
  return texts;
}
void ParseLongDigits(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : LongDigitTexts()) benchmark::DoNotOptimize(tarvelo::ParseNumber(t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(LongDigitTexts().size()));
}
void StrtoldLongDigits(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : LongDigitTexts()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(LongDigitTexts().size()));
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
  benchmark::RegisterBenchmark("ParseNumber/long_digits", ParseLongDigits);
  benchmark::RegisterBenchmark("strtold/long_digits", StrtoldLongDigits);
  benchmark::RegisterBenchmark("ParseNumber/million_digits", ParseLongText);
  benchmark::RegisterBenchmark("strtold/million_digits", StrtoldLongText);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
