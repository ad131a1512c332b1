#include "engine/arithmetic.h"

#include <cmath>

#include "engine/elementary.h"
#include "engine/faults.h"

namespace tarvelo {
namespace {

constexpr Extended kOneHalf = 0.5;

// True when x rounds (ties to even) to an integer inside the int64 range. 2^63 - 0.5 is a tie
// that goes to 2^63, just outside; the nearest value below -2^63 is -2^63 - 1, just outside.
bool RoundsIntoInt64(Extended x) { return x >= -kTwoTo63 && x < kTwoTo63 - kOneHalf; }

}  // namespace

Extended CheckResult(Extended r) {
  if (r.IsNaN()) throw InvalidOperationFault();
  if (r.IsInf()) throw OverflowFault();
  return r;
}

Extended Add(Extended a, Extended b) { return CheckResult(a + b); }
Extended Subtract(Extended a, Extended b) { return CheckResult(a - b); }
Extended Multiply(Extended a, Extended b) { return CheckResult(a * b); }

Extended Divide(Extended a, Extended b) {
  if (b == 0) {
    if (a == 0 || a.IsNaN()) throw InvalidOperationFault();
    throw DivisionByZeroFault();
  }
  return CheckResult(a / b);
}

double StoreAsDouble(Extended x) {
  if (x.IsNaN()) throw InvalidOperationFault();
  const double d = x.ToDouble();
  if (std::isinf(d)) throw OverflowFault();
  return d;
}

Extended IntegerPart(Extended x) { return x.Trunc(); }

Extended FractionPart(Extended x) { return x - x.Trunc(); }

std::int64_t TruncateToInteger(Extended x) {
  // Truncation keeps everything above -2^63 - 1 and below 2^63; no extended value lies between
  // -2^63 - 1 and -2^63, so the lower test is exact.
  if (!(x >= -kTwoTo63 && x < kTwoTo63)) throw InvalidOperationFault();
  return x.ToInt64();
}

std::int64_t RoundToInteger(Extended x) {
  if (!RoundsIntoInt64(x)) throw InvalidOperationFault();
  return x.RoundToEven().ToInt64();
}

Extended IntegerPower(Extended base, std::int32_t exponent) {
  if (exponent == 0) return 1;
  // The magnitude of INT32_MIN does not fit an int32, so work unsigned.
  std::uint32_t k = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent) : static_cast<std::uint32_t>(exponent);
  Extended result = 1;
  Extended b = base;
  for (;;) {
    if (k & 1) result = Multiply(result, b);
    k >>= 1;
    if (k == 0) break;
    // Square only while a higher bit still needs it, so no needless square can overflow.
    b = Multiply(b, b);
  }
  return exponent < 0 ? Divide(1, result) : result;
}

Extended RaiseToPower(Extended base, Extended exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  if (FractionPart(exponent) == 0 && exponent.Abs() <= 2147483647) {
    return IntegerPower(base, static_cast<std::int32_t>(exponent.ToInt64()));
  }
  return Exponential(Multiply(exponent, NaturalLog(base)));
}

double RoundToDigits(double value, int digit) {
  const double f = StoreAsDouble(IntegerPower(10, digit));
  const Extended q = Divide(value, f);
  if (!RoundsIntoInt64(q)) return value;
  const std::int64_t n = RoundToInteger(q);
  return StoreAsDouble(Multiply(n, f));
}

}  // namespace tarvelo
