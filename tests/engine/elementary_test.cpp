#include "engine/elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/arithmetic.h"
#include "engine/faults.h"
#include "engine/number_text.h"

namespace tarvelo {
namespace {

using ExtendedLimits = std::numeric_limits<Extended>;
constexpr Extended kTwoTo63 = 0x1p63L;
constexpr Extended kPi = 3.14159265358979323846264338327950288L;

std::string Text(Extended x) { return FormatNumber(StoreAsDouble(x)); }

TEST(Elementary, GivesTheKnownTexts) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {Exponential(1), "2.71828182845905"},
      {Exponential(-1), "0.367879441171442"},
      {ArcTangent(1), "0.785398163397448"},
      {ArcSine(1), "1.5707963267949"},
      {ArcCosine(-1), "3.14159265358979"},
      {ArcCosine(0.5L), "1.0471975511966"},
      {Sine(1), "0.841470984807897"},
      {Cosine(1), "0.54030230586814"},
      {Tangent(1), "1.5574077246549"},
      {NaturalLog(2), "0.693147180559945"},
      {Log10(2), "0.301029995663981"},
      {SquareRoot(2), "1.4142135623731"},
      {ArcTangent2(1, -1), "2.35619449019234"},
      {ArcTangent2(-1, -1), "-2.35619449019234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text(c.value), c.text);
  }
}

TEST(Elementary, ExactWhereTheInstructionsAre) {
  EXPECT_EQ(Log2(8), 3);
  EXPECT_EQ(Log2(0.125L), -3);
  EXPECT_EQ(Log2(ExtendedLimits::denorm_min()), -16445);
  EXPECT_EQ(LogN(10, 100), 2);
  EXPECT_EQ(LogN(2, 1024), 10);
  EXPECT_EQ(NaturalLog(1), 0);
  EXPECT_EQ(Exponential(0), 1);
  EXPECT_EQ(SquareRoot(16), 4);
  EXPECT_EQ(ArcCosine(1), 0);
  EXPECT_EQ(ArcTangent2(0, -1), kPi);
  EXPECT_EQ(ArcSine(-1), -ArcSine(1));
  const Extended negative_zero = SquareRoot(-0.0L);
  EXPECT_EQ(negative_zero, 0);
  EXPECT_TRUE(std::signbit(negative_zero));
}

// The instructions stay within a few units in the last place of the C library's long double
// functions where both are accurate; this catches swapped operands and wrong constants.
TEST(Elementary, AgreesWithTheLibraryWithinAFewUnits) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> unit(-1, 1);
  auto near = [](Extended got, Extended want, int units) {
    return std::fabs(got - want) <= units * std::fabs(want) * 0x1p-63L + ExtendedLimits::denorm_min();
  };
  for (int i = 0; i < 2000; ++i) {
    const Extended x = unit(random), y = unit(random);
    const Extended big = std::fabs(x) * 1e6L + 2;
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_TRUE(near(Sine(x), sinl(x), 2));
    EXPECT_TRUE(near(Cosine(x), cosl(x), 2));
    EXPECT_TRUE(near(Tangent(x), tanl(x), 2));
    EXPECT_TRUE(near(ArcTangent2(y, x), atan2l(y, x), 2));
    EXPECT_TRUE(near(ArcTangent(x * 50), atanl(x * 50), 2));
    EXPECT_TRUE(near(Exponential(x * 10), expl(x * 10), 8));  // t = x * log2(e) is rounded first
    EXPECT_TRUE(near(NaturalLog(big), logl(big), 2));
    EXPECT_TRUE(near(NaturalLog(1 / big), logl(1 / big), 2));
    EXPECT_TRUE(near(Log10(big), log10l(big), 2));
    EXPECT_TRUE(near(Log2(big), log2l(big), 2));
    EXPECT_TRUE(near(SquareRoot(big), sqrtl(big), 0));
  }
}

TEST(Elementary, FaultsAndTheirLimits) {
  EXPECT_THROW(NaturalLog(0), DivisionByZeroFault);
  EXPECT_THROW(Log2(-0.0L), DivisionByZeroFault);
  EXPECT_THROW(Log10(-1), InvalidOperationFault);
  EXPECT_THROW(NaturalLog(-ExtendedLimits::denorm_min()), InvalidOperationFault);
  EXPECT_THROW(LogN(1, 5), DivisionByZeroFault);  // log2(1) = 0 below the line
  EXPECT_THROW(LogN(1, 1), InvalidOperationFault);
  EXPECT_THROW(LogN(2, 0), DivisionByZeroFault);
  EXPECT_THROW(LogN(-2, 8), InvalidOperationFault);
  EXPECT_THROW(SquareRoot(-1), InvalidOperationFault);
  EXPECT_THROW(ArcSine(1.5L), InvalidOperationFault);
  EXPECT_THROW(ArcCosine(-1.0000001L), InvalidOperationFault);

  // The trigonometric instructions only take arguments below 2^63.
  EXPECT_EQ(Sine(1e20L), 0);
  EXPECT_EQ(Cosine(-kTwoTo63), 0);
  EXPECT_LE(std::fabs(Sine(kTwoTo63 - 1)), 1);
  EXPECT_THROW(Tangent(kTwoTo63), InvalidOperationFault);
  EXPECT_THROW(Tangent(-1e30L), InvalidOperationFault);
  EXPECT_TRUE(std::isfinite(Tangent(kTwoTo63 - 1)));

  // The exponential overflows above ln(max) = 11356.5; far below it underflows quietly.
  EXPECT_GT(Exponential(11356), 1e4931L);
  EXPECT_THROW(Exponential(11357), OverflowFault);
  EXPECT_THROW(Exponential(ExtendedLimits::max()), OverflowFault);
  EXPECT_GT(Exponential(-11390), 0);  // a denormal
  EXPECT_LT(Exponential(-11390), ExtendedLimits::min());
  EXPECT_EQ(Exponential(-11400), 0);
  EXPECT_EQ(Exponential(-1e30L), 0);
  EXPECT_EQ(Exponential(-ExtendedLimits::max()), 0);
}

}  // namespace
}  // namespace tarvelo
