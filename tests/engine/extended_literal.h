#pragma once
// Exact extended values in tests, written as literals: 0.1_x is the extended value nearest to 0.1
// (ties to even, subnormals included) on every machine and with either implementation, where a
// long double literal means the x87 format only on x86. Decimal and hexadecimal (0x1p63_x) forms.

#include <mpfr.h>

#include <cmath>
#include <limits>

#include "engine/extended.h"
#include "engine/extended_mpfr.h"

namespace tarvelo::test {

// The text read as a real number and rounded once to the extended format T.
template <typename T = Extended>
T ExtendedFromText(const char* text) {
  const extended_mpfr::ExtendedRange range;
  extended_mpfr::Number value;
  const int ternary = mpfr_strtofr(value.get(), text, nullptr, 0, MPFR_RNDN);
  const extended_mpfr::Bits bits = value.Round(ternary);
  return T::FromBits(bits.sign_exponent, bits.significand);
}

// The value as a long double, exactly: long double holds every extended value, both where it is
// the x87 format and where it is binary128.
template <typename T>
long double ToLongDouble(T x) {
  static_assert(std::numeric_limits<long double>::digits >= 64 &&
                std::numeric_limits<long double>::max_exponent >= 16384);
  const int biased = x.SignExponent() & 0x7FFF;
  if (x.IsNaN()) return std::numeric_limits<long double>::quiet_NaN();
  const long double magnitude =
      x.IsInf() ? std::numeric_limits<long double>::infinity()
                : std::ldexp(static_cast<long double>(x.Significand()), (biased == 0 ? 1 : biased) - 16383 - 63);
  return x.SignBit() ? -magnitude : magnitude;
}

inline Extended operator""_x(const char* literal) { return ExtendedFromText(literal); }

}  // namespace tarvelo::test
