#pragma once
// The built-in functions that read their whole argument list: statistics, triangles, distances, series.

#include <string_view>
#include <vector>

#include "engine/error_state.h"

namespace tarvelo {

// Fills values[0..lastIndex] from the fields of text in order, each rounded to a double, stopping at
// the first empty field. Returns false at the first field that is not a number (earlier elements
// keep what was stored). One pass over the text.
bool ParseArguments(std::string_view text, std::vector<double>& values, int lastIndex);

}  // namespace tarvelo
