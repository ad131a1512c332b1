#pragma once
// The one number format all arithmetic runs in.

#include <limits>

namespace tarvelo {

// Every computation runs in the x87 80-bit extended format (64-bit significand, 15-bit exponent).
// A platform whose long double is anything else would print other numbers, so it must not build.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Tarvelo needs long double to be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Tarvelo needs long double to be the x87 80-bit extended format (15-bit exponent)");

}  // namespace tarvelo
