#pragma once
// The one number format all arithmetic runs in: the 80-bit extended format (64-bit significand
// with an explicit leading bit, 15-bit exponent, subnormals), rounding to nearest with ties to even.
//
// Two implementations with the same interface, chosen when the build is configured:
//   x87       the hardware (extended_x87.h), on x86 machines;
//   portable  the same bits in integers, the arithmetic by MPFR (extended_portable.h), anywhere.
// Both give the same bits for + - * /, the square root and every conversion.
//
// The interface of Extended:
//   Extended(integer of up to 64 bits), Extended(double)   exact, implicit
//   FromBits(sign_exponent, significand), SignExponent(), Significand()   the x87 layout
//   + - * / and unary -   one rounding each; infinities and NaNs as the hardware gives them
//   == <=>                IEEE: a NaN is unordered, -0 == +0
//   IsNaN, IsInf, SignBit, Abs, Trunc (integer part), RoundToEven (nearest integer, as a value),
//   Sqrt, ToDouble (nearest double, ties to even), ToInt64 (truncating; the value must fit)
// std::numeric_limits<Extended> gives the format's limits.

#include "engine/extended_portable.h"

#if defined(TARVELO_EXTENDED_X87) == defined(TARVELO_EXTENDED_PORTABLE)
#error "define exactly one of TARVELO_EXTENDED_X87 and TARVELO_EXTENDED_PORTABLE (the build does)"
#endif

#if defined(TARVELO_EXTENDED_X87)
#include "engine/extended_x87.h"
#endif

namespace tarvelo {

#if defined(TARVELO_EXTENDED_X87)
using Extended = X87Extended;
// Called when the engine starts: the hardware's precision and rounding are ours to set.
inline void PrepareExtendedArithmetic() { PrepareX87(); }
#else
using Extended = PortableExtended;
inline void PrepareExtendedArithmetic() {}
#endif

}  // namespace tarvelo
