#include "engine/number_text.h"
#include <stdexcept>

namespace tarvelo {

// Not built yet.
std::string FormatNumber(Extended) { throw std::logic_error("not built yet"); }
Extended ParseNumber(std::string_view) { throw std::logic_error("not built yet"); }
bool TryParseNumber(std::string_view, double&) { throw std::logic_error("not built yet"); }

}  // namespace tarvelo
