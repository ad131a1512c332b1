#pragma once
// Scaling by a power of ten, correctly rounded: m * 2^e * 10^k to the nearest extended value (reading
// a number text) or to the nearest whole number (writing one), ties to even, in integer arithmetic.
//
// 10^k comes from tables of 128-bit significands. When 10^k has at most 128 significant bits
// (0 <= k < 56) the 192-bit product with m is exact and rounds exactly. Otherwise the product is
// within 2^66 units of its last bit of m * 10^k, so the rounding is settled by the product unless the
// bits below the rounding point lie that close to half way; then an exact comparison of big integers
// (GMP) with the half-way point decides. On random values that happens about once in 2^60 times.

#include <cstdint>

#include "engine/extended_bits.h"

namespace tarvelo {

using UInt128 = unsigned __int128;

// 10^k = (significand + d) * 2^exponent with |d| < error; 2^127 <= significand < 2^128.
struct PowerOfTenBits {
  UInt128 significand;
  int exponent;
  int error;  // 0 when exact (0 <= k < 56), 1 for a table entry rounded to nearest, 2 for a product
};

// The span of the tables: far enough that any digit integer read from a text (below 2^16384) times
// 10^kMinTablePower is under half the smallest denormal, and 10^kMaxTablePower is beyond the range.
inline constexpr int kMinTablePower = -9968;
inline constexpr int kMaxTablePower = 5039;

// For kMinTablePower <= k <= kMaxTablePower.
PowerOfTenBits PowerOfTen(int k);

// Whether the exact comparison runs only next to a tie, as it should, or always (to test it).
enum class TieCheck { kNearTies, kAlways };

// m * 2^e * 10^k rounded to the extended format, ties to even, for m != 0 and k within the tables.
// Below the range it gives a denormal or zero; beyond it, the bits of +infinity (biased exponent all
// ones, significand 2^63). The sign bit is clear.
ExtendedBits ScaleToExtended(std::uint64_t m, int e, int k, TieCheck check = TieCheck::kNearTies);

// The whole number nearest to m * 2^e * 10^k, ties to even, for m != 0, k within the tables and
// the product below 2^64.
std::uint64_t ScaleToWholeNumber(std::uint64_t m, int e, int k, TieCheck check = TieCheck::kNearTies);

// How many times the exact comparison has run in this process.
std::uint64_t ExactComparisonCount();

}  // namespace tarvelo
