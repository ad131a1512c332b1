#pragma once
// The help text that the list box shows: 36 fixed lines, in order.

#include <array>
#include <string_view>

namespace tarvelo::app {

inline constexpr int kHelpLineCount = 36;

const std::array<std::string_view, kHelpLineCount>& HelpLines();

}  // namespace tarvelo::app
