#include "engine/symbols.h"

namespace tarvelo {

// Not built yet.
bool IsValidSymbolName(std::string_view) { return false; }
void SymbolTable::ResetSymbols() {}
int SymbolTable::SetSymbols(const std::vector<std::string>&, const std::vector<double>&) { return 0; }
int SymbolTable::DefineSymbols(std::string_view) { return 0; }
void SymbolTable::SubstituteSymbols(std::string&) const {}
void SymbolTable::AddOrOverwrite(std::string_view, double) {}

}  // namespace tarvelo
