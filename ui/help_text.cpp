#include "ui/help_text.h"

namespace tarvelo::ui {

// Not built yet.
const std::array<std::string_view, kHelpLineCount>& HelpLines() {
  static const std::array<std::string_view, kHelpLineCount> lines{};
  return lines;
}

}  // namespace tarvelo::ui
