// A definitions clause and an expression, straight into the engine with no cleaning in between.
//
// Input: "clause\nexpression", split at the first line break; with none, the whole input is the
// expression and no clause is defined. After ResetSymbols only the four constants are defined;
// DefineSymbols takes exactly the segments with one "=", a valid name and a number that
// TryParseNumber reads, the last of a repeated name winning, and reports the count. Evaluate
// never throws; a failure leaves the value alone and its error text is a run of known messages; a
// success carries no message and a finite value whose number text is well formed.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tarvelo::fuzz::Fail;
using tarvelo::fuzz::Require;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A symbol name: a letter, then letters, digits and "_".
bool IsSymbolName(std::string_view name) {
  if (name.empty() || !IsLetter(name.front())) return false;
  for (const char c : name) {
    if (!IsLetter(c) && !tarvelo::fuzz::IsDigit(c) && c != '_') return false;
  }
  return true;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Checks the table after DefineSymbols(clause) returned count, from the table as ResetSymbols left it.
void CheckDefinitions(const tarvelo::Engine& engine, std::string_view clause, int count) {
  std::vector<std::string> names{"pi", "PI", "e", "E"};
  std::vector<double> values(2, 3.141592653589793);
  values.resize(4, 2.718281828459045);
  std::unordered_map<std::string, std::size_t> place{{"pi", 0}, {"PI", 1}, {"e", 2}, {"E", 3}};
  int expected = 0;
  if (clause.size() >= 3) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = clause.find(',', start);
      const std::string_view segment = clause.substr(start, comma == std::string_view::npos ? comma : comma - start);
      const std::size_t equals = segment.find('=');
      double value = 0;
      if (equals != std::string_view::npos && segment.find('=', equals + 1) == std::string_view::npos &&
          IsSymbolName(segment.substr(0, equals)) && tarvelo::TryParseNumber(segment.substr(equals + 1), value)) {
        ++expected;
        const std::string name(segment.substr(0, equals));
        const auto [it, added] = place.emplace(name, names.size());
        if (added) {
          names.push_back(name);
          values.push_back(value);
        } else {
          values[it->second] = value;
        }
      }
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  Require(count == expected, "DefineSymbols counts the definitions it takes", clause);
  Require(engine.Symbols().SymbolNames() == names, "the table holds the constants and the clause's names in order",
          clause);
  const std::vector<double>& got = engine.Symbols().SymbolValues();
  Require(got.size() == values.size(), "every name has its value", clause);
  for (std::size_t k = 0; k < got.size(); ++k) {
    Require(SameBits(got[k], values[k]), "each name holds the last value defined for it", clause);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tarvelo::Engine engine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view clause = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
  const std::string_view expression = newline == std::string_view::npos ? input : input.substr(newline + 1);

  try {
    engine.ResetSymbols();
    if (newline != std::string_view::npos) {
      CheckDefinitions(engine, clause, engine.DefineSymbols(clause));
    } else {
      CheckDefinitions(engine, {}, 0);
    }
  } catch (const std::exception& e) {
    Fail(std::string("DefineSymbols threw: ") + e.what(), clause);
  }

  constexpr double kUntouched = -12345.678;
  double value = kUntouched;
  std::string errorText = "left over from before";
  bool ok = false;
  try {
    ok = engine.Evaluate(expression, value, errorText);
  } catch (...) {
    Fail("Evaluate threw", expression);
  }
  Require(tarvelo::fuzz::IsMessageRun(errorText), "an error text is a run of known messages", errorText);
  if (ok) {
    Require(errorText.empty(), "a success carries no message", errorText);
    Require(std::isfinite(value), "a success never carries an infinity or a NaN", expression);
    Require(tarvelo::fuzz::IsNumberText(tarvelo::FormatNumber(value)), "a value's text is a number text",
            tarvelo::FormatNumber(value));
  } else {
    Require(SameBits(value, kUntouched), "a failure leaves the value alone", expression);
  }
  return 0;
}
