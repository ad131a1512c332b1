#include "engine/list_functions.h"

namespace tarvelo {

// Not built yet.
bool ParseArguments(std::string_view, std::vector<double>&, int) { return false; }

}  // namespace tarvelo
