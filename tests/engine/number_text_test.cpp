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

#include "engine/extended_bits.h"
#include "engine/faults.h"
#include "engine/powers_of_ten.h"
#include "tests/engine/exact_reference.h"

namespace tarvelo {
namespace {

using DoubleLimits = std::numeric_limits<double>;
using ExtendedLimits = std::numeric_limits<Extended>;

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(FormatNumber, WritesTheDocumentedTexts) {
  const double one_tenth = 0.1, two_tenths = 0.2;
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {100.0L, "100"},
      {-2.5L, "-2.5"},
      {one_tenth + two_tenths, "0.3"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {1.0L / 7, "0.142857142857143"},
      {12345.678L, "12345.678"},
      {999999999999999.0L, "999999999999999"},
      {99999999999999.95L, "100000000000000"},
      {1e15L, "1E15"},
      {1234567890123445.0L, "1.23456789012345E15"},
      {1234567890123455.0L, "1.23456789012346E15"},
      {123456789012345678.0L, "1.23456789012346E17"},
      {1e20L, "1E20"},
      {1e100L, "1E100"},
      {0.0001L, "0.0001"},
      {0.00012345L, "0.00012345"},
      {0.00001L, "1E-5"},
      {1.5e-7L, "1.5E-7"},
      {-1e-10L, "-1E-10"},
      {static_cast<double>(3.14159265358979323846L), "3.14159265358979"},
      {static_cast<double>(2.71828182845904523536L), "2.71828182845905"},
      {DoubleLimits::max(), "1.79769313486232E308"},
      {DoubleLimits::denorm_min(), "4.94065645841247E-324"},
      // Beyond the documented list: the extended extremes, whole numbers of 19 and 20 digits,
      // the fixed/scientific boundaries and a carry that moves the decimal exponent.
      {ExtendedLimits::max(), "1.18973149535723E4932"},
      {-ExtendedLimits::denorm_min(), "-3.64519953188247E-4951"},
      {ExtendedLimits::min(), "3.36210314311209E-4932"},
      {18446744073709551615.0L, "1.84467440737096E19"},
      {9999999999999999999.0L, "1E19"},
      {123456789012345.4L, "123456789012345"},
      {999999999999999.5L, "1E15"},
      {-0.000999999999999999L, "-0.000999999999999999"},
      {0.0009999999999999995L, "0.001"},
      {9.9999999999999995e-5L, "0.0001"},
      {120000.0L, "120000"},
      {1.0000000000000049L, "1"},
      {1.000000000000005L, "1.00000000000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
  EXPECT_EQ(FormatNumber(ExtendedLimits::infinity()), "INF");
  EXPECT_EQ(FormatNumber(-ExtendedLimits::infinity()), "-INF");
  EXPECT_EQ(FormatNumber(ExtendedLimits::quiet_NaN()), "NAN");
}

// The text of x from its 18 significant digits (rounded ties to even) and decimal exponent X
// (0.d1d2... * 10^X): 15 digits by the 16th alone, then fixed or scientific notation.
std::string TextFromEighteenDigits(bool negative, const std::string& digits, int exponent) {
  std::string text;
  const int tail = std::atoi(digits.c_str() + 15);
  std::uint64_t d15 = std::strtoull(digits.substr(0, 15).c_str(), nullptr, 10) + (tail >= 500 ? 1 : 0);
  if (d15 == 1000000000000000u) {
    d15 = 100000000000000u;
    ++exponent;
  }
  std::string d = std::to_string(d15);
  while (d.back() == '0') d.pop_back();
  text = negative ? "-" : "";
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
  return text;
}

// The text of x from the C library's exact conversion, which rounds ties to even.
std::string GlibcReferenceText(Extended x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(x));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  return TextFromEighteenDigits(std::signbit(x), digits, std::atoi(p + 1) + 1);
}

// The text of x from MPFR's correctly rounded 18 digits.
std::string MpfrReferenceText(Extended x) {
  long exponent = 0;
  const std::string digits = testing::ReferenceEighteenDigits(SplitBits(x), exponent);
  return TextFromEighteenDigits(std::signbit(x), digits, static_cast<int>(exponent));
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
    Extended x = 0;
    std::memcpy(&x, &mantissa, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_exponent, 2);
    if (x == 0) continue;
    const std::string expected = GlibcReferenceText(x);
    SCOPED_TRACE(expected);
    ASSERT_EQ(FormatNumber(x), expected);
    ++compared;
  }
  EXPECT_GT(compared, 39000);
}

TEST(ParseNumber, ReadsTheGrammar) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"3.14", 3.14L},
      {" 42 ", 42},
      {"+5", 5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {".", 0},
      {"5.", 5},
      {".5", 0.5L},
      {"1e", 1},
      {"1E-", 1},
      {"-.", -0.0L},
      {"  -12.5e-1  ", -1.25L},
      {"007", 7},
      {"1E0000000000003", 1000},  // leading exponent zeros keep it below 500
      {"1E500", 1e500L},
      {"1E-500", 1e-500L},
      {"0E4999", 0},
      {"1E-4999", 0},                     // below half the smallest denormal
      {"3.6451995318824746025e-4951", ExtendedLimits::denorm_min()},
      {"1.189731495357231765e4932", ExtendedLimits::max()},
      {"18446744073709551615", 18446744073709551615.0L},  // the last whole number read exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Extended value = ParseNumber(c.text);
    EXPECT_TRUE(SameBits(value, c.value)) << static_cast<double>(value);
  }
  // Past 2^64 every digit is taken in extended, ten times the value so far plus the digit, each
  // step rounded: not always the correctly rounded value of the whole text.
  const char* const long_text = "123456789012345678901234567890123456789";
  Extended accumulated = 0;
  for (const char* p = long_text; *p != 0; ++p) accumulated = accumulated * 10 + (*p - '0');
  EXPECT_TRUE(SameBits(ParseNumber(long_text), accumulated));
  EXPECT_TRUE(SameBits(ParseNumber("1234567890123456789012345678901234567.89E2"), accumulated));
  EXPECT_TRUE(SameBits(ParseNumber("123456789012345678901234567890123456789E-20"), accumulated / 1e20L));

  const Extended negative_zero = ParseNumber("-0");
  EXPECT_EQ(negative_zero, 0);
  EXPECT_TRUE(std::signbit(negative_zero));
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
    const Extended expected = std::strtold(text.c_str(), nullptr);
    if (std::isinf(expected)) continue;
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

// Sanitizer (Debug) builds run a twentieth of the random cases.
#ifdef NDEBUG
constexpr int kRandomCases = 1000000;
#else
constexpr int kRandomCases = 50000;
#endif

// A random 18-digit string whose 16th to 18th digits are often 499, 500 or 501.
std::string EighteenRandomDigits(std::mt19937_64& random) {
  std::string d(1, static_cast<char>('1' + random() % 9));
  for (int i = 1; i < 15; ++i) d += static_cast<char>('0' + random() % 10);
  static const char* const kTails[] = {"499", "500", "501"};
  if (random() % 4 != 0) return d + kTails[random() % 3];
  for (int i = 15; i < 18; ++i) d += static_cast<char>('0' + random() % 10);
  return d;
}

// Every kind of value against MPFR's correctly rounded 18 digits: random bits over the whole range
// (denormals included), the extended values nearest to an 18-digit tie and their neighbours,
// doubles, and everyday magnitudes.
TEST(FormatNumber, RoundsTheEighteenDigitsExactly) {
  testing::UseExtendedRange();
  std::mt19937_64 random(31);
  for (int i = 0; i < kRandomCases; ++i) {
    Extended x = 0;
    switch (i % 4) {
      case 0: {
        const bool denormal = random() % 8 == 0;
        const std::uint64_t significand = denormal ? random() >> (random() % 64) : random() | std::uint64_t{1} << 63;
        const unsigned biased = denormal ? 0u : 1u + static_cast<unsigned>(random() % 0x7FFE);
        x = JoinBits({static_cast<std::uint16_t>(biased | (random() % 2 ? kSignBit : 0)), significand});
        break;
      }
      case 1: {
        // D5 * 10^p lies half way between two 18-digit neighbours; read back, it is next to that tie.
        const std::string text = EighteenRandomDigits(random) + "5e" + std::to_string(static_cast<int>(random() % 9800) - 4900);
        x = std::strtold(text.c_str(), nullptr);
        const int step = static_cast<int>(random() % 3) - 1;
        if (step != 0) x = std::nextafter(x, step * ExtendedLimits::infinity());
        break;
      }
      case 2: {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        x = d;
        break;
      }
      default:
        x = std::ldexp(static_cast<Extended>(random() | std::uint64_t{1} << 63), static_cast<int>(random() % 130) - 80 - 63);
    }
    if (!std::isfinite(x) || x == 0) continue;
    const ExtendedBits bits = SplitBits(x);
    ASSERT_EQ(FormatNumber(x), MpfrReferenceText(x)) << std::hex << bits.sign_exponent << ":" << bits.significand;
  }
}

// Whole numbers from 2^64 up whose 19th digit is an exact 5 (V = 10 t, with 5 t odd and below 2^64):
// exact ties at 18 digits that only the exact comparison can settle, the 16th to 18th digits of
// some of them 499 (a tie that rounds up to 500 decides the 15th digit).
TEST(FormatNumber, BreaksExactEighteenDigitTiesToEven) {
  std::mt19937_64 random(8);
  for (int i = 0; i < 2000; ++i) {
    const std::string digits = EighteenRandomDigits(random);
    // t = digits followed by 5, between 2^64 / 10 and 2^64 / 5.
    std::uint64_t t = std::strtoull((digits + "5").c_str(), nullptr, 10) % 1800000000000000000u + 1844674407370955160u;
    t = t - t % 10 + 5;
    if (t >= 3689348814741910323u) continue;
    const Extended v = static_cast<Extended>(5 * t) * 2;  // 10 t, exact: 65 bits with a trailing zero
    const std::uint64_t before = ExactComparisonCount();
    SCOPED_TRACE(t);
    EXPECT_EQ(FormatNumber(v), GlibcReferenceText(v));
    EXPECT_EQ(FormatNumber(v), MpfrReferenceText(v));
    EXPECT_GT(ExactComparisonCount(), before);
  }
  // 20000000000000049950: 18 digits 200000000000000499|50, a tie that goes to the even ...500, so the
  // 16th digit is 5 and the 15th goes up.
  EXPECT_EQ(FormatNumber(static_cast<Extended>(10000000000000024975u) * 2), "2.00000000000001E19");
}

// «73.8011-e»: the difference in extended has 18 digits ...4|99... next to the tie; rounding the
// scaled value twice wrote 71.082818171541.
TEST(FormatNumber, WritesTheDigitsOfTheExactValueNextToATie) {
  const Extended difference = ParseNumber("73.8011") - ParseNumber("2.71828182845905");
  EXPECT_EQ(FormatNumber(static_cast<double>(difference)), "71.0828181715409");
}

// Texts of up to 19 digits against the C library's correctly rounded strtold: random digits and
// exponents over the whole range, denormals and the top of the range included, and texts that lie
// exactly half way between two extended values (n * 10^k whose odd part has 65 bits).
TEST(ParseNumber, RoundsOnceExactlyLikeTheCLibrary) {
  std::mt19937_64 random(17);
  for (int i = 0; i < kRandomCases; ++i) {
    std::string text;
    if (i % 2 == 0) {
      const int digits = 1 + static_cast<int>(random() % 19);
      for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
      const int exponent = i % 8 == 0 ? static_cast<int>(random() % 60) + (random() % 2 ? 4900 : -4990)
                                      : static_cast<int>(random() % 9900) - 4950 - digits;
      text += 'e' + std::to_string(exponent);
    } else {
      const int k = 1 + static_cast<int>(random() % 27);
      std::uint64_t five = 1;
      for (int j = 0; j < k; ++j) five *= 5;
      const unsigned __int128 low = ((static_cast<unsigned __int128>(1) << 64) + five - 1) / five;
      const unsigned __int128 high = ((static_cast<unsigned __int128>(1) << 65) - 1) / five;
      if (low > 9999999999999999999u || low > high) continue;
      const unsigned __int128 limit = high < 9999999999999999999u ? high : 9999999999999999999u;
      std::uint64_t t = static_cast<std::uint64_t>(low + random() % (limit - low + 1)) | 1;
      if (t > limit) t -= 2;
      if (t < low) continue;
      // n = t * 2^a, written with its power of ten.
      while (t <= 999999999999999999u / 2 && random() % 2 == 0) t *= 2;
      text = std::to_string(t) + "e" + std::to_string(k);
    }
    const Extended expected = std::strtold(text.c_str(), nullptr);
    SCOPED_TRACE(text);
    if (std::isinf(expected)) {
      ASSERT_THROW(ParseNumber(text), ConversionFault);
    } else {
      ASSERT_TRUE(SameBits(ParseNumber(text), expected));
    }
  }
}

// Past 19 digits the integer is read step by step in extended; its product with the power of ten is
// still rounded once, exactly (MPFR on the integer so read).
TEST(ParseNumber, ScalesALongDigitIntegerExactly) {
  testing::UseExtendedRange();
  std::mt19937_64 random(23);
  for (int i = 0; i < kRandomCases / 10; ++i) {
    std::string text(1, static_cast<char>('1' + random() % 9));
    const int digits = 20 + static_cast<int>(random() % 30);
    for (int d = 1; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    Extended integer = 0;
    for (const char c : text) integer = integer * 10 + (c - '0');
    const int exponent = static_cast<int>(random() % 9900) - 4950 - digits / 2;  // within the 4-digit exponent
    text += 'e' + std::to_string(exponent);
    const Magnitude n = UnpackMagnitude(SplitBits(integer));
    const ExtendedBits expected = testing::ReferenceScaleToExtended(n.significand, n.exponent, exponent);
    SCOPED_TRACE(text);
    if ((expected.sign_exponent & kBiasedExponentMask) == kBiasedExponentMask) {
      ASSERT_THROW(ParseNumber(text), ConversionFault);
    } else {
      ASSERT_TRUE(SameBits(ParseNumber(text), JoinBits(expected)));
    }
  }
}

}  // namespace
}  // namespace tarvelo
