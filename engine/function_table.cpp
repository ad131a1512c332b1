#include "engine/function_table.h"

namespace tarvelo {

// Not built yet: no function is known.
const std::vector<std::string>& FunctionTable() {
  static const std::vector<std::string> table;
  return table;
}
bool IsKnownFunction(std::string_view) { return false; }
int FunctionArity(std::string_view) { return -1; }
std::string GetArgument(std::string_view, int) { return {}; }

}  // namespace tarvelo
