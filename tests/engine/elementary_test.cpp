/*
 * Checks the elementary functions on Extended values in four ways: fixed texts after rounding each
 * result to a double, exact results where the true answer is representable, agreement with the C
 * library's long double functions on 2000 seeded random arguments, and the faults raised on domain
 * errors, poles and overflow. The tests share no state beyond two constants, so they can run in
 * any order. The trigonometric cases fix the behaviour around the 2^63 argument limit, and the
 * exponential cases fix the edges of overflow and of quiet underflow.
 */
#include "engine/elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/arithmetic.h"
#include "engine/faults.h"
#include "engine/number_text.h"
#include "tests/engine/extended_literal.h"

namespace tarvelo {
namespace {

using test::operator""_x;

using ExtendedLimits = std::numeric_limits<Extended>;
const Extended kTwoTo63 = 0x1p63_x;
const Extended kPi = 3.14159265358979323846264338327950288_x;

// Stores the value as a double before formatting, so each expected text is that of the double
// nearest the extended result; for example, ArcSine(1) shows as 1.5707963267949 because the
// fifteenth digit, a zero, is dropped.
std::string Text(Extended x) { return FormatNumber(StoreAsDouble(x)); }

TEST(Elementary, GivesTheKnownTexts) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {Exponential(1), "2.71828182845905"},     {Exponential(-1), "0.367879441171442"},
      {ArcTangent(1), "0.785398163397448"},     {ArcSine(1), "1.5707963267949"},
      {ArcCosine(-1), "3.14159265358979"},      {ArcCosine(0.5_x), "1.0471975511966"},
      {Sine(1), "0.841470984807897"},           {Cosine(1), "0.54030230586814"},
      {Tangent(1), "1.5574077246549"},          {NaturalLog(2), "0.693147180559945"},
      {Log10(2), "0.301029995663981"},          {SquareRoot(2), "1.4142135623731"},
      {ArcTangent2(1, -1), "2.35619449019234"}, {ArcTangent2(-1, -1), "-2.35619449019234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text(c.value), c.text);
  }
}

TEST(Elementary, ExactWhereTheInstructionsAre) {
  EXPECT_EQ(Log2(8), 3);
  EXPECT_EQ(Log2(0.125_x), -3);
  // The smallest denormal is 2^-16445, so its base-2 logarithm is an exact integer.
  EXPECT_EQ(Log2(ExtendedLimits::denorm_min()), -16445);
  EXPECT_EQ(LogN(10, 100), 2);
  EXPECT_EQ(LogN(2, 1024), 10);
  EXPECT_EQ(NaturalLog(1), 0);
  EXPECT_EQ(Exponential(0), 1);
  EXPECT_EQ(SquareRoot(16), 4);
  EXPECT_EQ(ArcCosine(1), 0);
  EXPECT_EQ(ArcTangent2(0, -1), kPi);
  EXPECT_EQ(ArcSine(-1), -ArcSine(1));
  // The square root of a negative zero keeps its sign instead of faulting, unlike SquareRoot(-1)
  // below; the result compares equal to 0, so only SignBit tells the two zeros apart.
  const Extended negative_zero = SquareRoot(-0.0_x);
  EXPECT_EQ(negative_zero, 0);
  EXPECT_TRUE(negative_zero.SignBit());
}

// The functions stay within a few units in the last place of the C library's long double
// functions, an implementation of their own; this catches swapped operands and wrong constants.
// (The library's long double holds every extended value exactly, on x86 and elsewhere.)
TEST(Elementary, AgreesWithTheLibraryWithinAFewUnits) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> unit(-1, 1);
  // The tolerance is units times |want| times 2^-63, that is, units steps of a 64-bit significand,
  // plus the smallest long double denormal so that a wanted zero still passes; with units 0 this
  // asks for equality up to that denormal.
  auto near = [](Extended got, long double want, int units) {
    return std::fabs(test::ToLongDouble(got) - want) <=
           units * std::fabs(want) * 0x1p-63L + std::numeric_limits<long double>::denorm_min();
  };
  // Where long double is the extended format itself the library's square root is exact too.
  constexpr int kSquareRootUnits = std::numeric_limits<long double>::digits == 64 ? 0 : 1;
  const auto L = [](Extended v) { return test::ToLongDouble(v); };
  for (int i = 0; i < 2000; ++i) {
    const Extended x = unit(random), y = unit(random);
    // x and y lie in [-1, 1), so big lies in [2, 1000002] and small in (0, 0.5]; the logarithms
    // are therefore tried on both sides of 1, and ArcTangent well beyond 1 through x50.
    const Extended big = x.Abs() * 1000000 + 2, small = 1 / big, x10 = x * 10, x50 = x * 50;
    SCOPED_TRACE(x.ToDouble());
    EXPECT_TRUE(near(Sine(x), sinl(L(x)), 2));
    EXPECT_TRUE(near(Cosine(x), cosl(L(x)), 2));
    EXPECT_TRUE(near(Tangent(x), tanl(L(x)), 2));
    EXPECT_TRUE(near(ArcTangent2(y, x), atan2l(L(y), L(x)), 2));
    EXPECT_TRUE(near(ArcTangent(x50), atanl(L(x50)), 2));
    EXPECT_TRUE(near(Exponential(x10), expl(L(x10)), 8));  // t = x * log2(e) is rounded first
    EXPECT_TRUE(near(NaturalLog(big), logl(L(big)), 2));
    EXPECT_TRUE(near(NaturalLog(small), logl(L(small)), 2));
    EXPECT_TRUE(near(Log10(big), log10l(L(big)), 2));
    EXPECT_TRUE(near(Log2(big), log2l(L(big)), 2));
    EXPECT_TRUE(near(SquareRoot(big), sqrtl(L(big)), kSquareRootUnits));
  }
}

TEST(Elementary, FaultsAndTheirLimits) {
  EXPECT_THROW(NaturalLog(0), DivisionByZeroFault);
  EXPECT_THROW(Log2(-0.0_x), DivisionByZeroFault);
  EXPECT_THROW(Log10(-1), InvalidOperationFault);
  EXPECT_THROW(NaturalLog(-ExtendedLimits::denorm_min()), InvalidOperationFault);
  EXPECT_THROW(LogN(1, 5), DivisionByZeroFault);  // log2(1) = 0 below the line
  // Here both logarithms are log2(1) = 0, so the quotient 0/0 is an invalid operation rather than
  // a division by zero.
  EXPECT_THROW(LogN(1, 1), InvalidOperationFault);
  // The zero argument faults inside the logarithm, as NaturalLog(0) does above.
  EXPECT_THROW(LogN(2, 0), DivisionByZeroFault);
  EXPECT_THROW(LogN(-2, 8), InvalidOperationFault);
  EXPECT_THROW(SquareRoot(-1), InvalidOperationFault);
  EXPECT_THROW(ArcSine(1.5_x), InvalidOperationFault);
  EXPECT_THROW(ArcCosine(-1.0000001_x), InvalidOperationFault);

  // The trigonometric instructions only take arguments below 2^63.
  EXPECT_EQ(Sine(1e20_x), 0);
  // At exactly 2^63, Cosine gives 0 rather than a fault, while Tangent at the same size throws two
  // lines below.
  EXPECT_EQ(Cosine(-kTwoTo63), 0);
  // 2^63 - 1 has 63 significant bits, so it is exact in the 64-bit significand and lies just under
  // the limit; its sine is only bounded here, not pinned to a value.
  EXPECT_LE(Sine(kTwoTo63 - 1).Abs(), 1);
  EXPECT_THROW(Tangent(kTwoTo63), InvalidOperationFault);
  EXPECT_THROW(Tangent(-1e30_x), InvalidOperationFault);
  EXPECT_FALSE(Tangent(kTwoTo63 - 1).IsInf());

  // The exponential overflows above ln(max) = 11356.5; far below it underflows quietly.
  EXPECT_GT(Exponential(11356), 1e4931_x);
  // The natural log of the largest extended value is about 11356.5, so 11356 stays finite and
  // 11357 overflows.
  EXPECT_THROW(Exponential(11357), OverflowFault);
  EXPECT_THROW(Exponential(ExtendedLimits::max()), OverflowFault);
  // -11390 / ln 2 is about -16432.4, which lies between the smallest normal, 2^-16382, and the
  // smallest denormal, 2^-16445.
  EXPECT_GT(Exponential(-11390), 0);  // a denormal
  EXPECT_LT(Exponential(-11390), ExtendedLimits::min());
  // -11400 / ln 2 is about -16447, below half the smallest denormal, so the result rounds to zero
  // with no fault.
  EXPECT_EQ(Exponential(-11400), 0);
  EXPECT_EQ(Exponential(-1e30_x), 0);
  EXPECT_EQ(Exponential(-ExtendedLimits::max()), 0);
}

}  // namespace
}  // namespace tarvelo
