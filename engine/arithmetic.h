#pragma once
// Checked extended arithmetic, storing as a double, powers and integer conversions.
//
// Arithmetic mode: every extended operation rounds to the 64-bit significand, ties to even; storing
// as a double rounds again to 53 bits. Invalid operation, division by zero and overflow are faults
// (faults.h); underflow is not (tiny results become denormal or zero). No function here ever
// returns an infinity or a NaN.

#include <cstdint>

#include "engine/extended.h"

namespace tarvelo {

// Throws OverflowFault if r is infinite and InvalidOperationFault if it is a NaN; else returns r.
Extended CheckResult(Extended r);

// a + b, a - b, a * b, a / b in extended, each rounded once and checked.
// Divide: a zero divisor is InvalidOperationFault for a zero dividend, else DivisionByZeroFault.
Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);

// x rounded to the nearest double, ties to even; OverflowFault when it is beyond the double range.
double StoreAsDouble(Extended x);

// x truncated toward zero, as an extended value, of any magnitude.
Extended IntegerPart(Extended x);
// x minus its IntegerPart; it has the sign of x.
Extended FractionPart(Extended x);
// 2^63: the magnitude where the 64-bit integers end, and where the sine, cosine and tangent stop.
inline constexpr Extended kTwoTo63 = std::uint64_t{1} << 63;

// x truncated toward zero / rounded to nearest with ties to even, as a 64-bit integer.
// A value outside the int64 range is InvalidOperationFault (checked before any conversion).
std::int64_t TruncateToInteger(Extended x);
std::int64_t RoundToInteger(Extended x);

// base raised to an integer exponent by repeated squaring from the lowest bit; a negative exponent
// gives 1 / result (a zero base then is DivisionByZeroFault).
Extended IntegerPower(Extended base, std::int32_t exponent);

// base raised to any exponent: 1 for a zero exponent; 0 for a zero base and a positive exponent;
// IntegerPower for an integral exponent of magnitude at most 2147483647; otherwise
// Exponential(exponent * NaturalLog(base)), so a negative base is InvalidOperationFault.
Extended RaiseToPower(Extended base, Extended exponent);

// value rounded to a multiple of 10^digit (digit -2: two decimals), ties to even in the binary
// quotient. A quotient beyond the int64 range means the double is already a whole multiple of
// 10^digit as far as a double can tell, so the value comes back unchanged.
double RoundToDigits(double value, int digit);

}  // namespace tarvelo
