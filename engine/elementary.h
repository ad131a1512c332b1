#pragma once
// The elementary functions. Their last bits reach the 15th significant digit of a result, so each
// is the true value rounded once to extended (ties to even, subnormals included) unless said
// otherwise, and every build computes it with the same routine. All take and give extended values
// and may throw faults; a NaN argument is InvalidOperationFault.

#include "engine/extended.h"

namespace tarvelo {

// Sine and cosine in radians; an argument of magnitude 2^63 or more gives 0.
Extended Sine(Extended x);
Extended Cosine(Extended x);
// Tangent in radians; an argument of magnitude 2^63 or more is InvalidOperationFault.
Extended Tangent(Extended x);
// Arctangent of y / x in the quadrant of the pair, from -pi to pi.
Extended ArcTangent2(Extended y, Extended x);
// Arctangent of x, from -pi/2 to pi/2: ArcTangent2(x, 1).
Extended ArcTangent(Extended x);
// ArcTangent2(x, sqrt(1 - x^2)) and ArcTangent2(sqrt(1 - x^2), x); |x| > 1 is InvalidOperationFault.
Extended ArcSine(Extended x);
Extended ArcCosine(Extended x);
// 2^t with t = x * log2(e) rounded to extended (log2(e) being the extended value nearest to it),
// split into its nearest integer n (ties to even) and the rest r: 2^r rounded once to extended, then
// times 2^n, which rounds once more only where the result is subnormal. Overflow is OverflowFault;
// large negative x give 0.
Extended Exponential(Extended x);
// ln(x), log2(x), log10(x): the true values of ln 2 * log2(x), log2(x), log10(2) * log2(x).
// Zero is DivisionByZeroFault, a negative argument InvalidOperationFault.
Extended NaturalLog(Extended x);
Extended Log2(Extended x);
Extended Log10(Extended x);
// log2(x) / log2(base), with the faults of Log2 and Divide.
Extended LogN(Extended base, Extended x);
// Square root, an operation of the format itself; a negative argument is InvalidOperationFault.
Extended SquareRoot(Extended x);

}  // namespace tarvelo
