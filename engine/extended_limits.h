/*
 * Supplies the std::numeric_limits members for an extended class T, the special values built from
 * x87-layout bits with T's constexpr FromBits and, for lowest, T's unary minus.
 */
#pragma once
// std::numeric_limits for the classes of the extended format, whichever implementation.

#include <cstdint>
#include <limits>

namespace tarvelo {

template <typename T>
struct ExtendedLimits {
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  // These follow the convention value = m * 2^e with 1/2 <= m < 1: the smallest normal 2^-16382 is
  // 1/2 * 2^-16381, and the largest finite value lies below 2^16384.
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr T max() { return T::FromBits(0x7FFE, ~std::uint64_t{0}); }
  static constexpr T lowest() { return -max(); }
  static constexpr T min() { return T::FromBits(0x0001, std::uint64_t{1} << 63); }
  static constexpr T denorm_min() { return T::FromBits(0x0000, 1); }
  static constexpr T infinity() { return T::FromBits(0x7FFF, std::uint64_t{1} << 63); }
  static constexpr T quiet_NaN() { return T::FromBits(0x7FFF, std::uint64_t{3} << 62); }
};

}  // namespace tarvelo
