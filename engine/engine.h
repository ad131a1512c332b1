#pragma once
// The engine object: all the expression engine's state for one program run.
//
// A program creates one Engine; tests make fresh ones. The function table is a constant of its own
// (function_table.h); everything that a calculation changes lives here.

#include <string>
#include <string_view>

#include "engine/symbols.h"
#include "engine/validator.h"

namespace tarvelo {

class Engine {
 public:
  // Starts in this order: the character sets, the function table, the constants of the symbol table.
  Engine();

  // Back to the four constants only.
  void ResetSymbols() { symbols_.ResetSymbols(); }
  // Adds the definitions of an "@@" clause; returns how many were taken.
  int DefineSymbols(std::string_view clause) { return symbols_.DefineSymbols(clause); }
  // Evaluates with the current symbols (evaluator.h).
  bool Evaluate(std::string_view expression, double& value, std::string& errorText) const;

  SymbolTable& Symbols() { return symbols_; }
  const SymbolTable& Symbols() const { return symbols_; }

 private:
  CharacterSets characters_;
  SymbolTable symbols_;
};

}  // namespace tarvelo
