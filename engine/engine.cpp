#include "engine/engine.h"

#include "engine/evaluator.h"
#include "engine/extended.h"
#include "engine/function_table.h"

namespace tarvelo {

Engine::Engine() : characters_(CharacterSets::Standard()) {
  PrepareExtendedArithmetic();  // whatever a library did to the floating-point unit
  FunctionTable();              // built here, before the first calculation, as the start-up order has it
  symbols_.ResetSymbols();
}

bool Engine::Evaluate(std::string_view expression, double& value, std::string& errorText) {
  return tarvelo::Evaluate(expression, symbols_, characters_, value, errorText, buffers_);
}

}  // namespace tarvelo
