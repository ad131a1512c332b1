#include "ui/calculation_request.h"

namespace tarvelo::ui {

// Not built yet.
std::string CleanExpressionText(std::string_view text) { return std::string(text); }
const std::array<std::string_view, 10>& DecimalsItems() {
  static const std::array<std::string_view, 10> items{};
  return items;
}
int DecimalsDigit(int) { return 100; }
std::string SuccessHistoryLine(std::string_view, const std::optional<std::string>&, std::string_view) { return {}; }
std::string FailureHistoryLine(std::string_view, const std::optional<std::string>&, std::string_view) { return {}; }

}  // namespace tarvelo::ui
