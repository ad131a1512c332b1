#pragma once
// The extended format on the x87 hardware: a thin class around long double, whose every operation
// is one x87 instruction. Only for x86 machines, where long double is the x87's 80-bit format.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#include <limits>
#include "engine/extended_limits.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the x87 extended format needs an x86 processor; configure with -DTARVELO_EXTENDED=portable"
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 path needs long double to be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "the x87 path needs long double to be the x87 80-bit extended format (15-bit exponent)");

static_assert(sizeof(long double) == 16, "the x87 path keeps the 10 bytes in a 16-byte long double");

namespace tarvelo {

class X87Extended {
 public:
  constexpr X87Extended() = default;  // +0
  // Every integer of up to 64 bits is exact in the 64-bit significand.
  template <std::integral I>
  requires(!std::same_as<I, bool> && sizeof(I) <= 8) constexpr X87Extended(I n) : value_(static_cast<long double>(n)) {}
  constexpr X87Extended(double d) : value_(d) {}
  // A long double literal would mean other values on other machines: build values from bits.
  X87Extended(long double) = delete;

  // x87 layout: the significand with its explicit leading bit; the sign in bit 15 above a 15-bit
  // biased exponent.
  static constexpr X87Extended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
    return FromLongDouble(std::bit_cast<long double>(Layout{significand, sign_exponent, {0, 0, 0}}));
  }
  constexpr std::uint16_t SignExponent() const { return std::bit_cast<Layout>(value_).sign_exponent; }
  constexpr std::uint64_t Significand() const { return std::bit_cast<Layout>(value_).significand; }

  static constexpr X87Extended FromLongDouble(long double v) {
    X87Extended x;
    x.value_ = v;
    return x;
  }
  constexpr long double ToLongDouble() const { return value_; }

  // Each rounds once, ties to even; infinities and NaNs as the hardware gives them.
  friend X87Extended operator+(X87Extended a, X87Extended b) { return FromLongDouble(a.value_ + b.value_); }
  friend X87Extended operator-(X87Extended a, X87Extended b) { return FromLongDouble(a.value_ - b.value_); }
  friend X87Extended operator*(X87Extended a, X87Extended b) { return FromLongDouble(a.value_ * b.value_); }
  friend X87Extended operator/(X87Extended a, X87Extended b) { return FromLongDouble(a.value_ / b.value_); }
  constexpr X87Extended operator-() const { return FromLongDouble(-value_); }
  X87Extended& operator+=(X87Extended b) { return *this = *this + b; }
  X87Extended& operator-=(X87Extended b) { return *this = *this - b; }
  X87Extended& operator*=(X87Extended b) { return *this = *this * b; }
  X87Extended& operator/=(X87Extended b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered, -0 == +0.
  friend constexpr bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend constexpr std::partial_ordering operator<=>(X87Extended a, X87Extended b) { return a.value_ <=> b.value_; }

  constexpr bool IsNaN() const { return value_ != value_; }
  constexpr bool IsInf() const { return value_ == Infinite() || value_ == -Infinite(); }
  constexpr bool SignBit() const { return (SignExponent() & 0x8000) != 0; }
  constexpr X87Extended Abs() const { return FromLongDouble(__builtin_fabsl(value_)); }
  // The integer part, truncated toward zero, as a value (the sign of a zero result is kept).
  X87Extended Trunc() const { return FromLongDouble(__builtin_truncl(value_)); }
  // The nearest integer, ties to even, as a value.
  X87Extended RoundToEven() const {
    long double r;
    asm("frndint" : "=t"(r) : "0"(value_));  // the control word says: to nearest
    return FromLongDouble(r);
  }
  // Correctly rounded square root; a negative argument gives a NaN.
  X87Extended Sqrt() const {
    long double r;
    asm("fsqrt" : "=t"(r) : "0"(value_));
    return FromLongDouble(r);
  }
  // Rounded to the nearest double, ties to even; subnormal doubles; beyond the range an infinity.
  double ToDouble() const { return static_cast<double>(value_); }
  // Truncated toward zero. Precondition: the integer part lies in the int64 range.
  std::int64_t ToInt64() const { return static_cast<std::int64_t>(value_); }

 private:
  struct Layout {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::uint16_t padding[3];
  };
  static constexpr long double Infinite() { return std::numeric_limits<long double>::infinity(); }

  long double value_ = 0;
};

// Sets the x87 control word to 64-bit precision, rounding to nearest and every exception masked,
// whatever a library may have changed.
void PrepareX87();

}  // namespace tarvelo

template <>
class std::numeric_limits<tarvelo::X87Extended> : public tarvelo::ExtendedLimits<tarvelo::X87Extended> {};
