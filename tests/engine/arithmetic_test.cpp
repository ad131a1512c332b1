/*
 * Tests the engine's checked arithmetic on Extended, whose operations round once, ties to even, to
 * a 64-bit significand. It covers which results fault and with which fault class, how values
 * narrow to double and to int64, and how powers and decimal rounding behave at ties and range
 * edges. Expected values are Extended literals with the _x suffix, often hexadecimal, which writes
 * powers of two exactly.
 */
#include "engine/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/faults.h"
#include "engine/number_text.h"
#include "tests/engine/extended_literal.h"

namespace tarvelo {
namespace {

using test::operator""_x;

using ExtendedLimits = std::numeric_limits<Extended>;
using DoubleLimits = std::numeric_limits<double>;
// 2^63 is one above INT64_MAX and is exact in Extended.
const Extended kTwoTo63 = 0x1p63_x;

// Zero divided by zero of either sign is invalid, a non-zero value divided by zero of either sign
// is division by zero, and CheckResult maps NaN to invalid and an infinity of either sign to
// overflow.
TEST(CheckedArithmetic, FaultsOnlyOnInvalidDivisionByZeroAndOverflow) {
  const Extended max = ExtendedLimits::max();
  EXPECT_THROW(Add(max, max), OverflowFault);
  EXPECT_THROW(Subtract(-max, max), OverflowFault);
  EXPECT_THROW(Multiply(max, 2), OverflowFault);
  EXPECT_THROW(Divide(max, 0.5_x), OverflowFault);
  EXPECT_THROW(Divide(0, 0), InvalidOperationFault);
  EXPECT_THROW(Divide(-0.0_x, 0), InvalidOperationFault);
  EXPECT_THROW(Divide(1, 0), DivisionByZeroFault);
  EXPECT_THROW(Divide(-1, -0.0_x), DivisionByZeroFault);
  EXPECT_THROW(CheckResult(ExtendedLimits::quiet_NaN()), InvalidOperationFault);
  EXPECT_THROW(CheckResult(-ExtendedLimits::infinity()), OverflowFault);

  // Underflow is no fault: tiny results become denormal or zero.
  EXPECT_EQ(Multiply(ExtendedLimits::min(), 0.5_x), ExtendedLimits::min() / 2);
  // A quarter of the smallest denormal is below half a step, so it rounds to zero.
  EXPECT_EQ(Multiply(ExtendedLimits::denorm_min(), 0.25_x), 0);
  EXPECT_EQ(Divide(ExtendedLimits::denorm_min(), max), 0);
  // Each operation rounds once, ties to even, to the 64-bit significand.
  EXPECT_EQ(Add(1, 0x1p-64_x), 1);
  // At 1 the spacing is 2^-63. Adding 2^-64 is an exact tie and stays at the even 1, while
  // 1.5·2^-64 is past the half and rounds up.
  EXPECT_EQ(Add(1, 0x1.8p-64_x), 1 + 0x1p-63_x);
}

TEST(StoreAsDouble, RoundsToNearestEvenAndFaultsBeyondTheDoubleRange) {
  const Extended max = DoubleLimits::max();
  const Extended half_ulp = 0x1p970_x;  // half the spacing of doubles at the top of the range
  // A quarter of the top spacing is below the half, so the value rounds back to the largest
  // double.
  EXPECT_EQ(StoreAsDouble(max + half_ulp / 2), DoubleLimits::max());
  EXPECT_THROW(StoreAsDouble(max + half_ulp), OverflowFault);  // the tie goes to the even neighbour: infinity
  EXPECT_THROW(StoreAsDouble(-1e400_x), OverflowFault);
  EXPECT_THROW(StoreAsDouble(ExtendedLimits::quiet_NaN()), InvalidOperationFault);
  EXPECT_EQ(StoreAsDouble(1 + 0x1p-53_x), 1.0);                         // tie, to even
  // 1 + 1.5·2^-52 lies midway between 1 + 2^-52, whose last bit is odd, and 1 + 2^-51, so it goes
  // up.
  EXPECT_EQ(StoreAsDouble(1 + 0x3p-53_x), 1 + 0x1p-51);                 // tie, to even (upward)
  // 1.5·2^-1075 is 0.75 of the smallest denormal 2^-1074, past the half, so it rounds up to it.
  EXPECT_EQ(StoreAsDouble(0x1.8p-1075_x), DoubleLimits::denorm_min());  // denormal, no fault
  EXPECT_EQ(StoreAsDouble(1e-400_x), 0);
}

// IntegerPart and FractionPart stay in Extended, truncate toward zero, and keep the sign; only the
// int64 conversions fault outside their range.
TEST(IntegerConversions, TruncateAndRoundWithinTheInt64Range) {
  EXPECT_EQ(IntegerPart(-2.7_x), -2);
  EXPECT_EQ(IntegerPart(1e30_x), 1e30_x);
  EXPECT_EQ(IntegerPart(ExtendedLimits::max()), ExtendedLimits::max());
  EXPECT_EQ(FormatNumber(FractionPart(-2.7_x)), "-0.7");
  EXPECT_EQ(FractionPart(2.25_x), 0.25_x);
  EXPECT_EQ(FractionPart(-1e30_x), 0);

  // Truncation goes toward zero, and rounding sends halves to the even integer: 2.5 goes to 2, 3.5
  // to 4, and -0.5 to 0. A value just under one half still rounds to 0.
  const struct {
    Extended value;
    std::int64_t truncated, rounded;
  } cases[] = {
      {-2.7_x, -2, -3},
      {2.5_x, 2, 2},
      {3.5_x, 3, 4},
      {-2.5_x, -2, -2},
      {-0.5_x, 0, 0},
      {0.49999999999999999995_x, 0, 0},
      {kTwoTo63 - 1, INT64_MAX, INT64_MAX},
      {-kTwoTo63, INT64_MIN, INT64_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.ToDouble());
    EXPECT_EQ(TruncateToInteger(c.value), c.truncated);
    EXPECT_EQ(RoundToInteger(c.value), c.rounded);
  }
  // 2^63 - 0.5 truncates to INT64_MAX but rounds (to even) to 2^63, out of range.
  EXPECT_EQ(TruncateToInteger(kTwoTo63 - 0.5_x), INT64_MAX);
  // -2^63 + 0.5 truncates toward zero, to -2^63 + 1.
  EXPECT_EQ(TruncateToInteger(-kTwoTo63 + 0.5_x), INT64_MIN + 1);
  EXPECT_THROW(RoundToInteger(kTwoTo63 - 0.5_x), InvalidOperationFault);
  // 2^63 and -2^63 - 1 are each one past an end of int64 and are still exact in Extended; both
  // conversions raise an invalid-operation fault instead of wrapping.
  for (const Extended out : {kTwoTo63, -kTwoTo63 - 1, 1e19_x, -1e19_x, ExtendedLimits::max()}) {
    EXPECT_THROW(TruncateToInteger(out), InvalidOperationFault);
    EXPECT_THROW(RoundToInteger(out), InvalidOperationFault);
  }
}

TEST(IntegerPower, SquaresFromTheLowestBit) {
  EXPECT_EQ(IntegerPower(2, 10), 1024);
  EXPECT_EQ(IntegerPower(2, -2), 0.25_x);
  EXPECT_EQ(IntegerPower(-2, 3), -8);
  EXPECT_EQ(IntegerPower(0, 0), 1);
  EXPECT_EQ(IntegerPower(-1, INT32_MAX), -1);
  EXPECT_EQ(IntegerPower(1, INT32_MIN), 1);
  // 10^27 = 2^27·5^27, and 5^27 is about 7.45e18, below 2^64, so every square and product fits the
  // significand.
  EXPECT_EQ(IntegerPower(10, 27), 1e27_x);                              // exact: every step is
  // 0.5^16445 = 2^-16445 must equal the smallest Extended denormal.
  EXPECT_EQ(IntegerPower(0.5_x, 16445), ExtendedLimits::denorm_min());  // squares reach the denormals
  EXPECT_THROW(IntegerPower(10, -5000), OverflowFault);                 // 10^5000 overflows before the division
  EXPECT_THROW(IntegerPower(0, -1), DivisionByZeroFault);
  EXPECT_THROW(IntegerPower(10, 5000), OverflowFault);
  // INT32_MIN has no positive int32 counterpart, yet it is still handled: 1 stays 1, and 2
  // overflows, just as 10^5000 does.
  EXPECT_THROW(IntegerPower(2, INT32_MIN), OverflowFault);
}

TEST(RaiseToPower, TestsTheCasesInOrder) {
  EXPECT_EQ(RaiseToPower(2, 10), 1024);
  EXPECT_EQ(RaiseToPower(2, -2), 0.25_x);
  EXPECT_EQ(RaiseToPower(-2, 3), -8);
  EXPECT_EQ(RaiseToPower(0, 0), 1);
  EXPECT_EQ(RaiseToPower(0, -0.0_x), 1);
  // A zero exponent, including -0, gives 1 for any base, negative or zero.
  EXPECT_EQ(RaiseToPower(-5, 0), 1);
  EXPECT_EQ(RaiseToPower(0, 0.5_x), 0);
  EXPECT_EQ(RaiseToPower(1, 1e20_x), 1);  // too large for the integer path
  EXPECT_EQ(FormatNumber(StoreAsDouble(RaiseToPower(2, 0.5_x))), "1.4142135623731");
  EXPECT_EQ(FormatNumber(StoreAsDouble(RaiseToPower(2, 0.03_x))), "1.02101212570719");
  // A negative base with a non-integral exponent is invalid.
  EXPECT_THROW(RaiseToPower(-8, 0.333333333333333_x), InvalidOperationFault);
  EXPECT_THROW(RaiseToPower(0, -1), DivisionByZeroFault);
  EXPECT_THROW(RaiseToPower(0, -0.5_x), DivisionByZeroFault);
  // 10^400 fits Extended but faults when narrowed to double.
  const Extended big = RaiseToPower(10, 400);
  EXPECT_EQ(FormatNumber(big), "1E400");
  EXPECT_THROW(StoreAsDouble(big), OverflowFault);
  EXPECT_THROW(RaiseToPower(10, 1e6_x), OverflowFault);
  EXPECT_THROW(RaiseToPower(10, -1e6_x), OverflowFault);  // integral: 10^1000000 first
  EXPECT_EQ(RaiseToPower(10, -100000.5_x), 0);            // through the exponential, which underflows quietly
}

TEST(RoundToDigits, RoundsTheBinaryQuotientToEven) {
  const struct {
    double value;
    int digit;
    const char* text;
  } cases[] = {
      {1234.5678, -2, "1234.57"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {-2.5, 0, "-2"},
      {1.5, 0, "2"},
      {1234567, 3, "1235000"},
      {0.125, -2, "0.12"},
      {1.005, -2, "1"},
      {0.25, -1, "0.2"},
      {0.35, -1, "0.3"},
      {2.0 / 3, -2, "0.67"},
      {2.0 / 3, -14, "0.66666666666667"},
      // A quotient beyond the int64 range leaves the value as it is.
      {1e19, 0, "1E19"},
      {-1e19, 0, "-1E19"},
      {1e10, -14, "10000000000"},
      {DoubleLimits::max(), 14, "1.79769313486232E308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(RoundToDigits(c.value, c.digit)), c.text);
  }
  // The result is n * f rounded to a double, not the nearest double to the decimal.
  EXPECT_EQ(RoundToDigits(0.35, -1), 0.30000000000000004);
  EXPECT_EQ(RoundToDigits(1e19, 0), 1e19);
}

}  // namespace
}  // namespace tarvelo
