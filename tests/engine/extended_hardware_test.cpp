// The portable extended format against the x87 hardware, bit for bit, in one process; the
// constants against the x87's own reading of their decimals; the engine's guard of the x87 state.
// Runs on x86-64 only, where both implementations exist (whichever one the build chose).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "engine/decimal_constants.h"
#include "engine/engine.h"
#include "engine/extended_portable.h"
#include "engine/extended_x87.h"
#include "engine/number_text.h"

namespace tarvelo {
namespace {

using Hardware = X87Extended;
using Portable = PortableExtended;
using u64 = std::uint64_t;

// Operands drawn to reach every corner of the format: any exponent, subnormals, zeros, infinities,
// NaNs, the edges of overflow and underflow, short significands (products and sums that tie), and
// pairs of nearby exponents (cancellation, ties in sums).
class Operands {
 public:
  explicit Operands(u64 seed) : random_(seed) {}

  // A canonical encoding: the leading bit is set exactly when the exponent is not zero.
  Portable Next() {
    const u64 kind = random_() % 16;
    const std::uint16_t sign = (random_() & 1) != 0 ? 0x8000 : 0;
    u64 significand = random_() | (u64{1} << 63);
    int biased;
    switch (kind) {
      case 0:
        biased = 0;
        significand >>= 1 + random_() % 63;
        break;  // subnormal
      case 1: return Portable::FromBits(sign, 0);
      case 2:
        biased = 0x7FFF;
        significand = u64{1} << 63;
        break;  // infinity
      case 3:
        biased = 0x7FFF;
        significand = (u64{1} << 63) | (random_() >> 2) | (random_() % 2 << 62) | 1;
        break;
      case 4: biased = 0x7FFE - static_cast<int>(random_() % 64); break;              // near overflow
      case 5: biased = 1 + static_cast<int>(random_() % 130); break;                  // near underflow
      case 6: biased = 16383 + static_cast<int>(random_() % 130) - 65; break;         // near 1: integers, ties
      case 7: biased = 16383 - 1022 + static_cast<int>(random_() % 140) - 70; break;  // double subnormals
      case 8: biased = 16383 + 1023 + static_cast<int>(random_() % 10) - 5; break;    // double overflow
      case 9: biased = last_ + static_cast<int>(random_() % 140) - 70; break;         // near the last one
      default: biased = 1 + static_cast<int>(random_() % 0x7FFE); break;
    }
    if (biased < 1 || biased > 0x7FFE) {
      if (biased != 0 && biased != 0x7FFF) biased = 1 + static_cast<int>(random_() % 0x7FFE);
    }
    if ((random_() & 3) == 0 && biased != 0x7FFF) {
      // Short significand: only the top bits, so that exact results and ties are common.
      const int kept = 1 + static_cast<int>(random_() % 64);
      if (kept < 64) significand &= ~((u64{1} << (64 - kept)) - 1);
      if (biased == 0 && significand == 0) significand = 1;
    }
    if (biased != 0 && biased != 0x7FFF) last_ = biased;
    return Portable::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
  }

  u64 Bits() { return random_(); }

 private:
  std::mt19937_64 random_;
  int last_ = 16383;
};

Hardware OnHardware(Portable x) { return Hardware::FromBits(x.SignExponent(), x.Significand()); }

std::string Show(std::uint16_t se, u64 significand) {
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", se, static_cast<unsigned long long>(significand));
  return text;
}
template <typename T>
std::string Show(T x) {
  return Show(x.SignExponent(), x.Significand());
}

// Same bits, or NaNs both (the payload of a NaN made by two NaNs is the hardware's own business).
::testing::AssertionResult Same(const char* what, Portable a, Portable b, Portable portable, Hardware hardware) {
  if (portable.SignExponent() == hardware.SignExponent() && portable.Significand() == hardware.Significand()) {
    return ::testing::AssertionSuccess();
  }
  if (portable.IsNaN() && hardware.IsNaN() && a.IsNaN() && b.IsNaN()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " of " << Show(a) << " and " << Show(b) << ": portable "
                                       << Show(portable) << ", x87 " << Show(hardware);
}

TEST(PortableExtended, BasicOperationsMatchTheHardwareBitForBit) {
  Operands operands(20250101);
  constexpr int kPairs = 2000000;
  for (int i = 0; i < kPairs; ++i) {
    const Portable a = operands.Next(), b = operands.Next();
    const Hardware ha = OnHardware(a), hb = OnHardware(b);
    ASSERT_TRUE(Same("sum", a, b, a + b, ha + hb));
    ASSERT_TRUE(Same("difference", a, b, a - b, ha - hb));
    ASSERT_TRUE(Same("product", a, b, a * b, ha * hb));
    ASSERT_TRUE(Same("quotient", a, b, a / b, ha / hb));
    ASSERT_TRUE(Same("square root", a, a, a.Sqrt(), ha.Sqrt()));
    ASSERT_TRUE(Same("negation", a, a, -a, -ha));
    ASSERT_TRUE(Same("magnitude", a, a, a.Abs(), ha.Abs()));
    ASSERT_EQ(a == b, ha == hb) << Show(a) << " " << Show(b);
    ASSERT_EQ(a < b, ha < hb) << Show(a) << " " << Show(b);
    ASSERT_EQ(a <= b, ha <= hb) << Show(a) << " " << Show(b);
    ASSERT_EQ(a > b, ha > hb) << Show(a) << " " << Show(b);
    ASSERT_EQ(a == a, ha == ha) << Show(a);
    ASSERT_EQ(a.IsNaN(), ha.IsNaN()) << Show(a);
    ASSERT_EQ(a.IsInf(), ha.IsInf()) << Show(a);
  }
}

TEST(PortableExtended, ConversionsMatchTheHardwareBitForBit) {
  Operands operands(777);
  constexpr int kValues = 2000000;
  for (int i = 0; i < kValues; ++i) {
    const Portable a = operands.Next();
    const Hardware ha = OnHardware(a);
    ASSERT_TRUE(Same("integer part", a, a, a.Trunc(), ha.Trunc()));
    ASSERT_TRUE(Same("nearest integer", a, a, a.RoundToEven(), ha.RoundToEven()));
    const double d = a.ToDouble(), hd = ha.ToDouble();
    ASSERT_EQ(std::memcmp(&d, &hd, sizeof d), 0) << "to double: " << Show(a);
    if (!a.IsNaN() && !a.IsInf() && a.Trunc().Abs() <= Portable(std::int64_t{1} << 62) * 2 &&
        a.Trunc() != Portable(u64{1} << 63)) {
      ASSERT_EQ(a.ToInt64(), ha.ToInt64()) << "to int64: " << Show(a);
    }
    // From doubles of every kind (subnormal, NaN, infinity) and from integers of every size.
    const u64 bits = operands.Bits();
    double from;
    std::memcpy(&from, &bits, sizeof from);
    ASSERT_TRUE(Same("from double", a, a, Portable(from), Hardware(from))) << from;
    const int width = static_cast<int>(bits % 64);
    const std::int64_t signed_integer = static_cast<std::int64_t>(operands.Bits() >> width);
    const u64 unsigned_integer = operands.Bits() >> width;
    ASSERT_TRUE(Same("from int64", a, a, Portable(signed_integer), Hardware(signed_integer)));
    ASSERT_TRUE(Same("from int64", a, a, Portable(-signed_integer), Hardware(-signed_integer)));
    ASSERT_TRUE(Same("from uint64", a, a, Portable(unsigned_integer), Hardware(unsigned_integer)));
  }
  // The edges of the int64 range.
  for (const std::int64_t n : {INT64_MIN, INT64_MAX, std::int64_t{0}, std::int64_t{-1}}) {
    EXPECT_TRUE(Same("from int64", 0, 0, Portable(n), Hardware(n)));
    EXPECT_EQ(Portable(n).ToInt64(), n);
  }
}

// Each constant is the x87's own reading of the decimal (or of the real number) it stands for.
TEST(DecimalConstants, AreTheX87ReadingsOfTheirDecimals) {
  const struct {
    Extended constant;
    long double literal;
    const char* name;
  } cases[] = {
      {kOneHundredth, 0.01L, "0.01"},
      {kThreeHundredths, 0.03L, "0.03"},
      {kOneTenth, 0.1L, "0.1"},
      {kTwoTenths, 0.2L, "0.2"},
      {kOneQuarter, 0.25L, "0.25"},
      {kThreeTenths, 0.3L, "0.3"},
      {kThirtyFiveHundredths, 0.35L, "0.35"},
      {kFortyFiveHundredths, 0.45L, "0.45"},
      {kPi15, 3.14159265358979L, "3.14159265358979"},
      {kPi, 3.14159265358979323846264338327950288L, "pi"},
      {kLog2OfE, 1.44269504088896340735992468100189214L, "log2(e)"},
  };
  for (const auto& c : cases) {
    const Hardware literal = Hardware::FromLongDouble(c.literal);
    EXPECT_EQ(c.constant.SignExponent(), literal.SignExponent()) << c.name;
    EXPECT_EQ(c.constant.Significand(), literal.Significand()) << c.name;
  }
  long double l2e;
  asm("fldl2e" : "=t"(l2e));  // the hardware's own constant
  EXPECT_EQ(kLog2OfE.Significand(), Hardware::FromLongDouble(l2e).Significand());
}

std::uint16_t ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
void SetControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

// A library that leaves the x87 at 24-bit precision, rounding upward, cannot change an answer.
TEST(Engine, GuardsTheX87State) {
  const std::uint16_t saved = ControlWord();
  SetControlWord(static_cast<std::uint16_t>((saved & ~0x0F00) | 0x0800));  // precision 24 bits, round up
  std::string one_third, sine;
  {
    Engine engine;
    double value = 0;
    std::string errors;
    ASSERT_TRUE(engine.Evaluate("1/3", value, errors));
    one_third = FormatNumber(value);
    ASSERT_TRUE(engine.Evaluate("sin(1)+exp(1)", value, errors));
    sine = FormatNumber(value);
  }
  SetControlWord(saved);
  EXPECT_EQ(one_third, "0.333333333333333");
  EXPECT_EQ(sine, "3.55975281326695");  // 0.841470984807897 + 2.71828182845905
}

}  // namespace
}  // namespace tarvelo
