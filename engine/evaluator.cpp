#include "engine/evaluator.h"
#include "engine/symbols.h"
#include "engine/validator.h"

namespace tarvelo {

// Not built yet.
int OperatorPriority(char) { return -1; }
bool Evaluate(std::string_view, const SymbolTable&, const CharacterSets&, double&, std::string& errorText) {
  errorText.clear();
  return false;
}

}  // namespace tarvelo
