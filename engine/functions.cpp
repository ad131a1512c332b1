#include "engine/functions.h"

namespace tarvelo {

// Not built yet.
void ApplyFunction(std::string_view, Extended, std::string_view, double&, ErrorState& errors) {
  ReportError(errors, "not built yet");
}

}  // namespace tarvelo
