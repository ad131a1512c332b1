#pragma once
// The elementary functions, computed the way the x87 computes them, because their last bits reach
// the 15th significant digit of a result. All take and give extended values and may throw faults.

#include "engine/extended.h"

namespace tarvelo {

// Sine and cosine in radians (fsin, fcos); an argument of magnitude 2^63 or more gives 0.
Extended Sine(Extended x);
Extended Cosine(Extended x);
// Tangent in radians (fptan); an argument of magnitude 2^63 or more is InvalidOperationFault.
Extended Tangent(Extended x);
// Arctangent of y / x in the quadrant of the pair (fpatan), from -pi to pi.
Extended ArcTangent2(Extended y, Extended x);
// Arctangent of x, from -pi/2 to pi/2: ArcTangent2(x, 1).
Extended ArcTangent(Extended x);
// ArcTangent2(x, sqrt(1 - x^2)) and ArcTangent2(sqrt(1 - x^2), x); |x| > 1 is InvalidOperationFault.
Extended ArcSine(Extended x);
Extended ArcCosine(Extended x);
// 2^t with t = x * log2(e) rounded to extended, split into its nearest integer n (ties to even)
// and the rest r: 2^r * 2^n (f2xm1, fscale). Overflow is OverflowFault; large negative x give 0.
Extended Exponential(Extended x);
// ln 2 * log2(x), log2(x), log10(2) * log2(x), each with a single rounding (fyl2x).
// Zero is DivisionByZeroFault, a negative argument InvalidOperationFault.
Extended NaturalLog(Extended x);
Extended Log2(Extended x);
Extended Log10(Extended x);
// log2(x) / log2(base), with the faults of Log2 and Divide.
Extended LogN(Extended base, Extended x);
// Square root (fsqrt); a negative argument is InvalidOperationFault.
Extended SquareRoot(Extended x);

}  // namespace tarvelo
