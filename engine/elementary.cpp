#include "engine/elementary.h"

#include <cstdint>

#include "engine/arithmetic.h"
#include "engine/decimal_constants.h"
#include "engine/extended_mpfr.h"
#include "engine/faults.h"

// Every function here is MPFR's correctly rounded one, rounded to the extended format with its
// subnormals. Both implementations of the format run this same code, so they give the same bits.

namespace tarvelo {
namespace {

using extended_mpfr::Bits;
using extended_mpfr::ExtendedRange;
using extended_mpfr::Number;

Bits BitsOf(Extended x) { return {x.SignExponent(), x.Significand()}; }
Extended FromBits(Bits b) { return Extended::FromBits(b.sign_exponent, b.significand); }

using UnaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) rounded once to extended; a NaN for a NaN argument.
Extended RoundedOnce(UnaryFunction f, Extended x) {
  const ExtendedRange range;
  const Number argument(BitsOf(x));
  Number r;
  const int ternary = f(r.get(), argument.get(), MPFR_RNDN);
  return FromBits(r.Round(ternary));
}

// Zero is DivisionByZeroFault, a negative argument or a NaN InvalidOperationFault.
Extended Logarithm(UnaryFunction f, Extended x) {
  if (x == 0) throw DivisionByZeroFault();
  if (x < 0 || x.IsNaN()) throw InvalidOperationFault();
  return CheckResult(RoundedOnce(f, x));
}

}  // namespace

Extended Sine(Extended x) {
  if (x.Abs() >= kTwoTo63) return 0;
  return CheckResult(RoundedOnce(mpfr_sin, x));
}

Extended Cosine(Extended x) {
  if (x.Abs() >= kTwoTo63) return 0;
  return CheckResult(RoundedOnce(mpfr_cos, x));
}

Extended Tangent(Extended x) {
  if (!(x.Abs() < kTwoTo63)) throw InvalidOperationFault();
  return CheckResult(RoundedOnce(mpfr_tan, x));
}

Extended ArcTangent2(Extended y, Extended x) {
  const ExtendedRange range;
  const Number a(BitsOf(y)), b(BitsOf(x));
  Number r;
  const int ternary = mpfr_atan2(r.get(), a.get(), b.get(), MPFR_RNDN);
  return CheckResult(FromBits(r.Round(ternary)));
}

Extended ArcTangent(Extended x) { return ArcTangent2(x, 1); }

Extended ArcSine(Extended x) { return ArcTangent2(x, SquareRoot(Subtract(1, Multiply(x, x)))); }

Extended ArcCosine(Extended x) { return ArcTangent2(SquareRoot(Subtract(1, Multiply(x, x))), x); }

Extended Exponential(Extended x) {
  if (x.IsNaN()) throw InvalidOperationFault();
  const Extended t = x * kLog2OfE;
  if (t.IsInf()) {
    if (t > 0) throw OverflowFault();
    return 0;
  }
  const Extended n = t.RoundToEven();
  // 2^r lies within [0.7, 1.42], so beyond these bounds the result is surely infinite or zero.
  if (n > 20000) throw OverflowFault();
  if (n < -20000) return 0;
  const Extended r = t - n;
  const ExtendedRange range;
  const Number fraction(BitsOf(r));
  Number power;
  mpfr_exp2(power.get(), fraction.get(), MPFR_RNDN);  // a normal number, rounded once
  Number result;
  // Exact, unless the result is subnormal (rounded once more) or beyond the range.
  const int ternary = mpfr_mul_2si(result.get(), power.get(), static_cast<long>(n.ToInt64()), MPFR_RNDN);
  return CheckResult(FromBits(result.Round(ternary)));
}

Extended NaturalLog(Extended x) { return Logarithm(mpfr_log, x); }
Extended Log2(Extended x) { return Logarithm(mpfr_log2, x); }
Extended Log10(Extended x) { return Logarithm(mpfr_log10, x); }
Extended LogN(Extended base, Extended x) {
  const Extended numerator = Log2(x);
  return Divide(numerator, Log2(base));
}

Extended SquareRoot(Extended x) {
  if (x < 0 || x.IsNaN()) throw InvalidOperationFault();
  return x.Sqrt();
}

}  // namespace tarvelo
