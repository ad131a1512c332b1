#pragma once
// The extended format without the x87: the 80-bit layout kept in two integers. Conversions and
// comparisons are bit operations here; + - * / and the square root are MPFR at 64-bit precision
// with the format's exponent range and subnormals (extended_portable.cpp), so every result comes out
// bit for bit as the x87 rounds it, ties to even.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#include "engine/extended_limits.h"

namespace tarvelo {

class PortableExtended {
 public:
  constexpr PortableExtended() = default;  // +0
  // Every integer of up to 64 bits is exact in the 64-bit significand.
  template <std::integral I>
  requires(!std::same_as<I, bool> && sizeof(I) <= 8) constexpr PortableExtended(I n) {
    if constexpr (std::is_signed_v<I>) {
      const std::int64_t v = n;
      SetInteger(v < 0, v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
    } else {
      SetInteger(false, n);
    }
  }
  constexpr PortableExtended(double d) { SetDouble(std::bit_cast<std::uint64_t>(d)); }
  // A long double literal would mean other values on other machines: build values from bits.
  PortableExtended(long double) = delete;

  // x87 layout: the significand with its explicit leading bit; the sign in bit 15 above a 15-bit
  // biased exponent.
  static constexpr PortableExtended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
    PortableExtended x;
    x.sign_exponent_ = sign_exponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t SignExponent() const { return sign_exponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  // Each rounds once, ties to even; infinities and NaNs as the x87 gives them.
  friend PortableExtended operator+(PortableExtended a, PortableExtended b);
  friend PortableExtended operator-(PortableExtended a, PortableExtended b);
  friend PortableExtended operator*(PortableExtended a, PortableExtended b);
  friend PortableExtended operator/(PortableExtended a, PortableExtended b);
  constexpr PortableExtended operator-() const { return FromBits(sign_exponent_ ^ 0x8000, significand_); }
  PortableExtended& operator+=(PortableExtended b) { return *this = *this + b; }
  PortableExtended& operator-=(PortableExtended b) { return *this = *this - b; }
  PortableExtended& operator*=(PortableExtended b) { return *this = *this * b; }
  PortableExtended& operator/=(PortableExtended b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered, -0 == +0.
  friend constexpr bool operator==(PortableExtended a, PortableExtended b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(PortableExtended a, PortableExtended b) {
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    if (a.SignBit() != b.SignBit()) return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the magnitudes order as (exponent, significand); a negative pair the other way.
    const auto magnitude = [](PortableExtended x) { return x.sign_exponent_ & 0x7FFF; };
    std::strong_ordering order = magnitude(a) <=> magnitude(b);
    if (order == 0) order = a.significand_ <=> b.significand_;
    if (a.SignBit()) order = 0 <=> order;
    return order;
  }

  constexpr bool IsNaN() const { return Biased() == 0x7FFF && (significand_ << 1) != 0; }
  constexpr bool IsInf() const { return Biased() == 0x7FFF && (significand_ << 1) == 0; }
  constexpr bool SignBit() const { return (sign_exponent_ & 0x8000) != 0; }
  constexpr PortableExtended Abs() const { return FromBits(sign_exponent_ & 0x7FFF, significand_); }
  // The integer part, truncated toward zero, as a value (the sign of a zero result is kept).
  constexpr PortableExtended Trunc() const {
    if (Biased() == 0x7FFF) return Quieted();
    const int e = Biased() - kBias;  // the leading bit's weight
    if (e >= 63) return *this;
    if (e < 0) return FromBits(sign_exponent_ & 0x8000, 0);
    return FromBits(sign_exponent_, significand_ & ~((std::uint64_t{1} << (63 - e)) - 1));
  }
  // The nearest integer, ties to even, as a value.
  constexpr PortableExtended RoundToEven() const {
    if (Biased() == 0x7FFF) return Quieted();
    const int e = Biased() - kBias;
    if (e >= 63) return *this;
    const std::uint16_t sign = sign_exponent_ & 0x8000;
    if (e < -1) return FromBits(sign, 0);
    // Keep the bits above weight 1 and round at the first dropped bit.
    const int dropped = 63 - e;  // 1 .. 64
    const std::uint64_t whole = dropped == 64 ? 0 : significand_ >> dropped;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t rest = significand_ & ((half << 1) - 1);  // (half << 1) - 1 is all ones for 64
    const bool up = rest > half || (rest == half && (whole & 1) != 0);
    const std::uint64_t rounded = whole + (up ? 1 : 0);
    if (rounded == 0) return FromBits(sign, 0);
    if (dropped == 64) return FromBits(static_cast<std::uint16_t>(sign | kBias), std::uint64_t{1} << 63);  // 1
    if ((rounded >> (64 - dropped)) != 0) {  // carried into the next power of two
      return FromBits(static_cast<std::uint16_t>(sign_exponent_ + 1), std::uint64_t{1} << 63);
    }
    return FromBits(sign_exponent_, rounded << dropped);
  }
  // Correctly rounded square root; a negative argument gives a NaN.
  PortableExtended Sqrt() const;
  // Rounded to the nearest double, ties to even; subnormal doubles; beyond the range an infinity.
  constexpr double ToDouble() const { return std::bit_cast<double>(DoubleBits()); }
  // Truncated toward zero. Precondition: the integer part lies in the int64 range.
  constexpr std::int64_t ToInt64() const {
    const int e = Biased() - kBias;
    if (e < 0) return 0;
    const std::uint64_t magnitude = e >= 63 ? significand_ : significand_ >> (63 - e);
    return static_cast<std::int64_t>(SignBit() ? 0u - magnitude : magnitude);
  }

 private:
  static constexpr int kBias = 16383;
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr int Biased() const { return sign_exponent_ & 0x7FFF; }
  constexpr bool IsZero() const { return significand_ == 0 && Biased() != 0x7FFF; }
  // An infinity stays; a signalling NaN becomes quiet, as an x87 operation makes it.
  constexpr PortableExtended Quieted() const {
    return IsNaN() ? FromBits(sign_exponent_, significand_ | kQuietBit) : *this;
  }

  constexpr void SetInteger(bool negative, std::uint64_t magnitude) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (magnitude == 0) {
      sign_exponent_ = sign;
      return;
    }
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    sign_exponent_ = static_cast<std::uint16_t>(sign | (kBias + 63 - shift));
  }

  constexpr void SetDouble(std::uint64_t bits) {
    const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {  // an infinity, or a NaN made quiet as the x87 loads it
      sign_exponent_ = static_cast<std::uint16_t>(sign | 0x7FFF);
      significand_ = kLeadingBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0);
      return;
    }
    if (biased == 0) {
      if (fraction == 0) {
        sign_exponent_ = sign;
        return;
      }
      // A subnormal double is fraction * 2^-1074: normal in extended.
      const int shift = std::countl_zero(fraction);
      significand_ = fraction << shift;
      sign_exponent_ = static_cast<std::uint16_t>(sign | (kBias + 63 - 1074 - shift));
      return;
    }
    significand_ = kLeadingBit | (fraction << 11);
    sign_exponent_ = static_cast<std::uint16_t>(sign | (biased - 1023 + kBias));
  }

  // value >> shift (1 <= shift <= 64) rounded to nearest, ties to even.
  static constexpr std::uint64_t ShiftRounded(std::uint64_t value, int shift) {
    const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t rest = value & ((half << 1) - 1);
    return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
  }

  constexpr std::uint64_t DoubleBits() const {
    const std::uint64_t sign = SignBit() ? std::uint64_t{1} << 63 : 0;
    constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
    if (Biased() == 0x7FFF) {
      if (!IsNaN()) return sign | kInfinity;
      // The top fraction bits travel; the NaN is made quiet.
      return sign | kInfinity | (std::uint64_t{1} << 51) | ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
    }
    if (significand_ == 0) return sign;
    // Normalise (a subnormal extended is far below the double range, but is rounded all the same).
    const int shift = std::countl_zero(significand_);
    const std::uint64_t m = significand_ << shift;
    const int e = (Biased() == 0 ? 1 : Biased()) - kBias - shift;  // weight of m's leading bit
    if (e > 1023) return sign | kInfinity;
    if (e >= -1022) {
      const std::uint64_t q = ShiftRounded(m, 11);  // 2^52 .. 2^53; 2^53 when it carried
      const std::uint64_t biased = static_cast<std::uint64_t>(e + 1023) + (q >> 53);
      if (biased >= 0x7FF) return sign | kInfinity;
      return sign | (biased << 52) | (q & ((std::uint64_t{1} << 52) - 1));
    }
    // A subnormal double counts units of 2^-1074; a carry to 2^52 is the smallest normal, whose
    // bits are the same number.
    const int drop = -1011 - e;  // 12 .. : m * 2^(e - 63) in units of 2^-1074
    if (drop > 64) return sign;
    return sign | ShiftRounded(m, drop);
  }

  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

}  // namespace tarvelo

template <>
class std::numeric_limits<tarvelo::PortableExtended> : public tarvelo::ExtendedLimits<tarvelo::PortableExtended> {};
