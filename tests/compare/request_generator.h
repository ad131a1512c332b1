#pragma once
// Calculation requests made up at random, for running two builds of tarvelo-cli side by side.
// The sequence depends only on the seed: the same seed gives the same requests on every machine
// (no floating point, no standard distributions, whose results differ between libraries).
//
// A request is one line of text (no line break, carriage return or NUL inside): an expression with
// operators, signs, "%", "!", parentheses and calls of every built-in function with arguments at
// their edges, number texts of many shapes, sometimes a "@@" clause of definitions, sometimes text
// that is malformed on purpose.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::compare {

// The built-in functions the generator calls, with the argument count each takes (0: any).
struct FunctionRecipe {
  std::string_view name;
  int arity;
};
const std::vector<FunctionRecipe>& FunctionRecipes();

class RequestGenerator {
 public:
  explicit RequestGenerator(std::uint64_t seed);

  // The next request of the sequence.
  std::string Next();

 private:
  std::uint64_t Below(std::uint64_t n);  // uniform enough in [0, n)
  bool Chance(int percent);
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(items.size())];
  }

  std::string Digits(int count, bool leadingNonZero);
  std::string Number();          // a number text as typed in an expression: digits and "."
  std::string NearTie();         // 15 significant digits and a tail next to a half
  std::string Tiny();            // 0.000…digits
  std::string Huge();            // digits followed by many zeros
  std::string HalfPiMultiple();  // k·π/2 written to 13 to 22 significant digits
  std::string Signed(std::string text);
  std::string Edge(const std::vector<std::string>& pool);  // a pool value, sometimes negated
  std::string Argument(std::string_view name, int index, int depth);
  std::string Call(int depth);
  std::string Atom(int depth);
  std::string Expression(int depth);
  std::string LongExpression();
  std::string DefinitionValue();
  std::string DefinitionsClause();
  std::string Malformed();
  std::string Mutated(std::string text);
  std::string WithBlanks(std::string text);

  std::mt19937_64 random_;
  std::vector<std::string> symbols_;  // names the current request's clause defines
};

}  // namespace tarvelo::compare
