#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/extended_mpfr.h"
#include "engine/faults.h"
#include "tests/engine/extended_literal.h"

namespace tarvelo {
namespace {

using test::operator""_x;

using DoubleLimits = std::numeric_limits<double>;
using ExtendedLimits = std::numeric_limits<Extended>;

bool SameBits(Extended a, Extended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

TEST(FormatNumber, WritesTheDocumentedTexts) {
  const double one_tenth = 0.1, two_tenths = 0.2;
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {0.0_x, "0"},
      {-0.0_x, "0"},
      {100.0_x, "100"},
      {-2.5_x, "-2.5"},
      {one_tenth + two_tenths, "0.3"},
      {1.0_x / 3, "0.333333333333333"},
      {2.0_x / 3, "0.666666666666667"},
      {1.0_x / 7, "0.142857142857143"},
      {12345.678_x, "12345.678"},
      {999999999999999.0_x, "999999999999999"},
      {99999999999999.95_x, "100000000000000"},
      {1e15_x, "1E15"},
      {1234567890123445.0_x, "1.23456789012345E15"},
      {1234567890123455.0_x, "1.23456789012346E15"},
      {123456789012345678.0_x, "1.23456789012346E17"},
      {1e20_x, "1E20"},
      {1e100_x, "1E100"},
      {0.0001_x, "0.0001"},
      {0.00012345_x, "0.00012345"},
      {0.00001_x, "1E-5"},
      {1.5e-7_x, "1.5E-7"},
      {-1e-10_x, "-1E-10"},
      {(3.14159265358979323846_x).ToDouble(), "3.14159265358979"},
      {(2.71828182845904523536_x).ToDouble(), "2.71828182845905"},
      {DoubleLimits::max(), "1.79769313486232E308"},
      {DoubleLimits::denorm_min(), "4.94065645841247E-324"},
      // Beyond the documented list: the extended extremes, whole numbers of 19 and 20 digits,
      // the fixed/scientific boundaries and a carry that moves the decimal exponent.
      {ExtendedLimits::max(), "1.18973149535723E4932"},
      {-ExtendedLimits::denorm_min(), "-3.64519953188247E-4951"},
      {ExtendedLimits::min(), "3.36210314311209E-4932"},
      {18446744073709551615.0_x, "1.84467440737096E19"},
      {9999999999999999999.0_x, "1E19"},
      {123456789012345.4_x, "123456789012345"},
      {999999999999999.5_x, "1E15"},
      {-0.000999999999999999_x, "-0.000999999999999999"},
      {0.0009999999999999995_x, "0.001"},
      {9.9999999999999995e-5_x, "0.0001"},
      {120000.0_x, "120000"},
      {1.0000000000000049_x, "1"},
      {1.000000000000005_x, "1.00000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
  EXPECT_EQ(FormatNumber(ExtendedLimits::infinity()), "INF");
  EXPECT_EQ(FormatNumber(-ExtendedLimits::infinity()), "-INF");
  EXPECT_EQ(FormatNumber(ExtendedLimits::quiet_NaN()), "NAN");
}

// The 18 significant digits of x rounded ties to even, from the C library's exact conversion.
// Returns false when the 16th to 18th digits lie within two units of 500, where rounding the
// scaled value in extended may legitimately differ from exact decimal rounding.
bool ReferenceText(Extended x, std::string& text) {
  char buffer[64];
  {
    const extended_mpfr::Number magnitude({x.Abs().SignExponent(), x.Abs().Significand()});
    mpfr_snprintf(buffer, sizeof buffer, "%.17Re", magnitude.get());
  }
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  int exponent = std::atoi(p + 1) + 1;
  const int tail = std::atoi(digits.c_str() + 15);
  if (tail >= 498 && tail <= 502) return false;
  std::uint64_t d15 = std::strtoull(digits.substr(0, 15).c_str(), nullptr, 10) + (tail >= 500 ? 1 : 0);
  if (d15 == 1000000000000000u) {
    d15 = 100000000000000u;
    ++exponent;
  }
  std::string d = std::to_string(d15);
  while (d.back() == '0') d.pop_back();
  text = x < 0 ? "-" : "";
  if (exponent >= -3 && exponent <= 15) {
    if (exponent >= 1) {
      if (static_cast<int>(d.size()) <= exponent) {
        text += d + std::string(static_cast<std::size_t>(exponent) - d.size(), '0');
      } else {
        text += d.substr(0, static_cast<std::size_t>(exponent)) + "." + d.substr(static_cast<std::size_t>(exponent));
      }
    } else {
      text += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + d;
    }
  } else {
    text += d.substr(0, 1);
    if (d.size() > 1) text += "." + d.substr(1);
    text += "E" + std::to_string(exponent - 1);
  }
  return true;
}

// Every finite extended value, denormals included, across the whole exponent range.
TEST(FormatNumber, AgreesWithExactDecimalRoundingOverTheWholeRange) {
  std::mt19937_64 random(20240611);
  int compared = 0;
  for (int i = 0; i < 40000; ++i) {
    // One in four is a denormal: a zero biased exponent and no leading bit.
    const bool denormal = i % 4 == 0;
    const std::uint64_t mantissa = denormal ? random() >> 1 : random() | std::uint64_t{1} << 63;
    const unsigned biased = denormal ? 0u : 1u + static_cast<unsigned>(random() % 0x7FFE);
    const std::uint16_t sign_exponent = static_cast<std::uint16_t>(biased | (i % 3 == 0 ? 0x8000u : 0u));
    const Extended x = Extended::FromBits(sign_exponent, mantissa);
    if (x == 0) continue;
    std::string expected;
    if (!ReferenceText(x, expected)) continue;
    SCOPED_TRACE(expected);
    ASSERT_EQ(FormatNumber(x), expected);
    ++compared;
  }
  EXPECT_GT(compared, 30000);
}

TEST(ParseNumber, ReadsTheGrammar) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"3.14", 3.14_x},
      {" 42 ", 42},
      {"+5", 5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {".", 0},
      {"5.", 5},
      {".5", 0.5_x},
      {"1e", 1},
      {"1E-", 1},
      {"-.", -0.0_x},
      {"  -12.5e-1  ", -1.25_x},
      {"007", 7},
      {"1E0000000000003", 1000},  // leading exponent zeros keep it below 500
      {"1E500", 1e500_x},
      {"1E-500", 1e-500_x},
      {"0E4999", 0},
      {"1E-4999", 0},                     // below half the smallest denormal
      {"3.6451995318824746025e-4951", ExtendedLimits::denorm_min()},
      {"1.189731495357231765e4932", ExtendedLimits::max()},
      {"18446744073709551615", 18446744073709551615.0_x},  // the last whole number read exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Extended value = ParseNumber(c.text);
    EXPECT_TRUE(SameBits(value, c.value)) << value.ToDouble();
  }
  // Past 2^64 every digit is taken in extended, ten times the value so far plus the digit, each
  // step rounded: not always the correctly rounded value of the whole text.
  const char* const long_text = "123456789012345678901234567890123456789";
  Extended accumulated = 0;
  for (const char* p = long_text; *p != 0; ++p) accumulated = accumulated * 10 + (*p - '0');
  EXPECT_TRUE(SameBits(ParseNumber(long_text), accumulated));
  EXPECT_TRUE(SameBits(ParseNumber("1234567890123456789012345678901234567.89E2"), accumulated));
  EXPECT_TRUE(SameBits(ParseNumber("123456789012345678901234567890123456789E-20"), accumulated / 1e20_x));

  const Extended negative_zero = ParseNumber("-0");
  EXPECT_EQ(negative_zero, 0);
  EXPECT_TRUE(negative_zero.SignBit());
}

TEST(ParseNumber, RejectsTextsThatAreNotNumbers) {
  const char* const cases[] = {
      "", "  ", "+", "-", "abc", "E5", "--5", "1 2", "0x10", "1,5", "1E5000", "1E-5000", "1.2.3", "1e5e",
      "\t1", "1\n", "+-1", "1E++2", "1.18973149535724e4932", "1E4999", "nan", "inf",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseNumber(text), ConversionFault);
    double value = 17;
    EXPECT_FALSE(TryParseNumber(text, value));
    EXPECT_EQ(value, 17);
  }
}

TEST(ParseNumber, ReadsHugeTextsInOnePass) {
  const std::string zeros(1000000, '0');
  EXPECT_EQ(ParseNumber(zeros + "1"), 1);
  EXPECT_EQ(ParseNumber("1E" + zeros + "3"), 1000);    // leading exponent zeros keep it below 500
  EXPECT_EQ(ParseNumber("0." + zeros + "1"), 0);       // far below the smallest denormal
  EXPECT_THROW(ParseNumber("1" + zeros), ConversionFault);  // the integer leaves the extended range
  EXPECT_THROW(ParseNumber("1." + zeros), ConversionFault);  // fraction digits belong to that integer
  EXPECT_THROW(ParseNumber("1E" + zeros + "5000"), ConversionFault);
  EXPECT_THROW(ParseNumber(zeros + "x"), ConversionFault);
}

// With at most 19 digits the integer is exact and a single rounding gives the correctly rounded
// value, which the C library computes exactly.
TEST(ParseNumber, RoundsOnceLikeAnExactConversion) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 19);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    const int exponent = static_cast<int>(random() % 9900) - 4950 - digits;
    text += 'e';
    text += std::to_string(exponent);
    const Extended expected = test::ExtendedFromText(text.c_str());
    if (expected.IsInf()) continue;
    SCOPED_TRACE(text);
    ASSERT_TRUE(SameBits(ParseNumber(text), expected));
  }
}

TEST(TryParseNumber, StoresTheValueAsADouble) {
  double value = 0;
  ASSERT_TRUE(TryParseNumber("0.1", value));
  EXPECT_EQ(value, 0.1);
  ASSERT_TRUE(TryParseNumber("1.7976931348623157E308", value));
  EXPECT_EQ(value, DoubleLimits::max());
  ASSERT_TRUE(TryParseNumber("-1E-400", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(std::signbit(value));
  value = 3;
  EXPECT_FALSE(TryParseNumber("1E400", value));   // a number, but beyond the double range
  EXPECT_FALSE(TryParseNumber("-1.8E308", value));
  EXPECT_EQ(value, 3);
}

// Reading a number text back gives a value that writes the same text.
TEST(NumberText, RoundTripsEveryDouble) {
  std::mt19937_64 random(12345);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    const std::string text = FormatNumber(d);
    SCOPED_TRACE(text);
    ASSERT_EQ(FormatNumber(ParseNumber(text)), text);
    double stored = 0;
    ASSERT_TRUE(TryParseNumber(text, stored));
    ASSERT_EQ(FormatNumber(stored), text);
  }
}

}  // namespace
}  // namespace tarvelo
