#include "engine/number_text.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "engine/extended_bits.h"
#include "engine/faults.h"
#include "engine/powers_of_ten.h"
#include "tests/engine/exact_reference.h"
#include "tests/engine/extended_literal.h"

// Where long double is the x87 format, the C library's exact conversions (strtold, "%.17Le") are a
// second reference beside MPFR; elsewhere only MPFR is.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define TARVELO_LONG_DOUBLE_IS_X87 1
#else
#define TARVELO_LONG_DOUBLE_IS_X87 0
#endif

namespace tarvelo {
namespace {

using test::operator""_x;

using DoubleLimits = std::numeric_limits<double>;
using ExtendedLimits = std::numeric_limits<Extended>;

::testing::AssertionResult SameBits(Extended a, Extended b) {
  if (a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << a.SignExponent() << ":" << a.Significand() << " vs "
                                       << b.SignExponent() << ":" << b.Significand();
}

bool IsFinite(Extended x) { return !x.IsNaN() && !x.IsInf(); }

// The next extended value up (step 1) or down (step -1) from a finite positive one.
Extended Neighbour(Extended x, int step) {
  const int biased = x.SignExponent() & kBiasedExponentMask;
  const std::uint64_t significand = x.Significand();
  constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
  if (step > 0) {
    if (significand == ~std::uint64_t{0})
      return Extended::FromBits(static_cast<std::uint16_t>(biased + 1), kLeadingBit);
    if (biased == 0 && significand + 1 == kLeadingBit)
      return Extended::FromBits(1, kLeadingBit);  // the smallest normal
    return Extended::FromBits(static_cast<std::uint16_t>(biased), significand + 1);
  }
  if (significand == kLeadingBit && biased > 1)
    return Extended::FromBits(static_cast<std::uint16_t>(biased - 1), ~std::uint64_t{0});
  if (significand == kLeadingBit && biased == 1) return Extended::FromBits(0, kLeadingBit - 1);  // the largest denormal
  return Extended::FromBits(static_cast<std::uint16_t>(biased), significand - 1);
}

#if TARVELO_LONG_DOUBLE_IS_X87
// The bits of an x87 long double: the significand, then the sign and exponent.
Extended FromLongDouble(long double v) {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, &v, sizeof significand);
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof sign_exponent);
  return Extended::FromBits(sign_exponent, significand);
}
#endif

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

// The text of x from MPFR's correctly rounded 18 digits.
std::string MpfrReferenceText(Extended x) {
  long exponent = 0;
  const std::string digits = testing::ReferenceEighteenDigits(SplitBits(x), exponent);
  return TextFromEighteenDigits(x.SignBit(), digits, static_cast<int>(exponent));
}

#if TARVELO_LONG_DOUBLE_IS_X87
// The text of x from the C library's exact conversion, which rounds ties to even.
std::string GlibcReferenceText(Extended x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", test::ToLongDouble(x.Abs()));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  return TextFromEighteenDigits(x.SignBit(), digits, std::atoi(p + 1) + 1);
}
#endif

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
    const std::string expected = MpfrReferenceText(x);
    SCOPED_TRACE(expected);
    ASSERT_EQ(FormatNumber(x), expected);
#if TARVELO_LONG_DOUBLE_IS_X87
    ASSERT_EQ(GlibcReferenceText(x), expected);  // the two references agree
#endif
    ++compared;
  }
  EXPECT_GT(compared, 39000);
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
      {"1E-4999", 0},  // below half the smallest denormal
      {"3.6451995318824746025e-4951", ExtendedLimits::denorm_min()},
      {"1.189731495357231765e4932", ExtendedLimits::max()},
      {"18446744073709551615", 18446744073709551615.0_x},  // the last whole number read exactly
      // Past 2^64 each step, ten times the value plus the digit, is rounded once: the steps give
      // 57418190763370453396 (exact), 574181907633704533952 and 5741819076337045339648. Rounding
      // 10 w and then w + d, each by itself, would end at 5741819076337045340160.
      {"5741819076337045339679", 5741819076337045339648_x},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(SameBits(ParseNumber(c.text), c.value));
  }
  // Past 2^64 the integer is not always the correctly rounded value of the whole text.
  const char* const long_text = "123456789012345678901234567890123456789";
  const Extended accumulated = JoinBits(testing::ReferenceDigitInteger(long_text));
  EXPECT_TRUE(SameBits(ParseNumber(long_text), accumulated));
  EXPECT_TRUE(SameBits(ParseNumber("1234567890123456789012345678901234567.89E2"), accumulated));
  // 10^20 is exact, so the quotient is rounded once, as the scaling does.
  EXPECT_TRUE(SameBits(ParseNumber("123456789012345678901234567890123456789E-20"), accumulated / 1e20_x));

  // What the request «5741819076337045339679» prints: the value read, stored as a double, written.
  EXPECT_EQ(FormatNumber(ParseNumber("5741819076337045339679").ToDouble()), "5.74181907633704E21");

  const Extended negative_zero = ParseNumber("-0");
  EXPECT_EQ(negative_zero, 0);
  EXPECT_TRUE(negative_zero.SignBit());
}

TEST(ParseNumber, RejectsTextsThatAreNotNumbers) {
  const char* const cases[] = {
      "",
      "  ",
      "+",
      "-",
      "abc",
      "E5",
      "--5",
      "1 2",
      "0x10",
      "1,5",
      "1E5000",
      "1E-5000",
      "1.2.3",
      "1e5e",
      "\t1",
      "1\n",
      "+-1",
      "1E++2",
      "1.18973149535724e4932",
      "1E4999",
      "nan",
      "inf",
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
  EXPECT_EQ(ParseNumber("1E" + zeros + "3"), 1000);          // leading exponent zeros keep it below 500
  EXPECT_EQ(ParseNumber("0." + zeros + "1"), 0);             // far below the smallest denormal
  EXPECT_THROW(ParseNumber("1" + zeros), ConversionFault);   // the integer leaves the extended range
  EXPECT_THROW(ParseNumber("1." + zeros), ConversionFault);  // fraction digits belong to that integer
  EXPECT_THROW(ParseNumber("1E" + zeros + "5000"), ConversionFault);
  EXPECT_THROW(ParseNumber(zeros + "x"), ConversionFault);
}

// With at most 19 digits the integer is exact and a single rounding gives the correctly rounded
// value, which MPFR (and the C library's strtold, where long double is this format) computes exactly.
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
#if TARVELO_LONG_DOUBLE_IS_X87
    ASSERT_TRUE(SameBits(FromLongDouble(std::strtold(text.c_str(), nullptr)), expected));
#endif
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
  EXPECT_FALSE(TryParseNumber("1E400", value));  // a number, but beyond the double range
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
        // D5 * 10^p lies half way between two 18-digit neighbours; rounded to extended, it is next to
        // that tie.
        const std::string text =
            EighteenRandomDigits(random) + "5e" + std::to_string(static_cast<int>(random() % 9800) - 4900);
        x = test::ExtendedFromText(text.c_str());
        const int step = static_cast<int>(random() % 3) - 1;
        if (step != 0) x = Neighbour(x, step);
        break;
      }
      case 2: {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        x = d;
        break;
      }
      default: {
        // significand * 2^(e - 63) for e from -80 to 49.
        const int e = static_cast<int>(random() % 130) - 80;
        x = Extended::FromBits(static_cast<std::uint16_t>(e + kExponentBias), random() | std::uint64_t{1} << 63);
      }
    }
    if (!IsFinite(x) || x == 0) continue;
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
    const Extended v = Extended(5 * t) * 2;  // 10 t, exact: 65 bits with a trailing zero
    const std::uint64_t before = ExactComparisonCount();
    SCOPED_TRACE(t);
    EXPECT_EQ(FormatNumber(v), MpfrReferenceText(v));
#if TARVELO_LONG_DOUBLE_IS_X87
    EXPECT_EQ(FormatNumber(v), GlibcReferenceText(v));
#endif
    EXPECT_GT(ExactComparisonCount(), before);
  }
  // 20000000000000049950: 18 digits 200000000000000499|50, a tie that goes to the even ...500, so the
  // 16th digit is 5 and the 15th goes up.
  EXPECT_EQ(FormatNumber(Extended(10000000000000024975u) * 2), "2.00000000000001E19");
}

// «73.8011-e»: the difference in extended has 18 digits ...4|99... next to the tie; rounding the
// scaled value twice wrote 71.082818171541.
TEST(FormatNumber, WritesTheDigitsOfTheExactValueNextToATie) {
  const Extended difference = ParseNumber("73.8011") - ParseNumber("2.71828182845905");
  EXPECT_EQ(FormatNumber(difference.ToDouble()), "71.0828181715409");
}

// Texts of up to 19 digits against the correctly rounded value (MPFR, and the C library's strtold
// where long double is this format): random digits and exponents over the whole range, denormals
// and the top of the range included, and texts that lie exactly half way between two extended
// values (n * 10^k whose odd part has 65 bits).
TEST(ParseNumber, RoundsOnceExactlyLikeAnExactConversion) {
  std::mt19937_64 random(17);
  int ties = 0;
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
      ++ties;
    }
    const Extended expected = test::ExtendedFromText(text.c_str());
    SCOPED_TRACE(text);
#if TARVELO_LONG_DOUBLE_IS_X87
    ASSERT_TRUE(SameBits(FromLongDouble(std::strtold(text.c_str(), nullptr)), expected));  // the references agree
#endif
    if (expected.IsInf()) {
      ASSERT_THROW(ParseNumber(text), ConversionFault);
    } else {
      ASSERT_TRUE(SameBits(ParseNumber(text), expected));
    }
  }
  EXPECT_GT(ties, kRandomCases / 4);
}

// The digit integer read with two roundings a step (10 w rounded, then w + d rounded), which the
// reading must not do: to show that the test below tells the two apart.
ExtendedBits TwoRoundingsDigitInteger(std::string_view digits) {
  mpfr_t w;
  mpfr_init2(w, 64);
  mpfr_set_ui(w, 0, MPFR_RNDN);
  for (const char c : digits) {
    mpfr_mul_ui(w, w, 10, MPFR_RNDN);
    mpfr_add_ui(w, w, static_cast<unsigned long>(c - '0'), MPFR_RNDN);
  }
  const ExtendedBits bits = testing::BitsOfMpfr(w);
  mpfr_clear(w);
  return bits;
}

std::string RandomDigits(std::mt19937_64& random, int count) {
  std::string text(1, static_cast<char>('1' + random() % 9));
  for (int d = 1; d < count; ++d) text += static_cast<char>('0' + random() % 10);
  return text;
}

// Past 2^64 each digit is taken as ten times the value so far plus the digit, rounded once: against
// MPFR doing exactly that, on 20 to 60 digits (the digit inside the 64 kept bits and, from 2^72 on,
// only below them), often exactly half way, with the digits split by a separator; and near the top
// of the range, where the integer leaves it. Two roundings a step would differ on most of them.
TEST(ParseNumber, ReadsLongDigitsWithOneRoundingAStep) {
  std::mt19937_64 random(41);
  int differ_from_two_roundings = 0;
  const int cases = kRandomCases / 10;
  for (int i = 0; i < cases; ++i) {
    const std::string digits = RandomDigits(random, 20 + static_cast<int>(random() % 41));
    const ExtendedBits expected = testing::ReferenceDigitInteger(digits);
    SCOPED_TRACE(digits);
    ASSERT_TRUE(SameBits(ParseNumber(digits), JoinBits(expected)));
    // The same integer written with a fraction part and an exponent that cancels it.
    const std::size_t point = 1 + random() % (digits.size() - 1);
    const std::string split =
        digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(digits.size() - point);
    ASSERT_TRUE(SameBits(ParseNumber(split), JoinBits(expected))) << split;
    const ExtendedBits twice = TwoRoundingsDigitInteger(digits);
    if (twice.sign_exponent != expected.sign_exponent || twice.significand != expected.significand) {
      ++differ_from_two_roundings;
    }
  }
  EXPECT_GT(differ_from_two_roundings, cases / 2);

  // About 4933 digits: 10^4932 is below the largest value, 2 * 10^4932 beyond it.
  for (int i = 0; i < 200; ++i) {
    const std::string digits = RandomDigits(random, 4932 + static_cast<int>(random() % 2));
    const ExtendedBits expected = testing::ReferenceDigitInteger(digits);
    SCOPED_TRACE(digits.substr(0, 20));
    if ((expected.sign_exponent & kBiasedExponentMask) == kBiasedExponentMask) {
      ASSERT_THROW(ParseNumber(digits), ConversionFault);
    } else {
      ASSERT_TRUE(SameBits(ParseNumber(digits), JoinBits(expected)));
    }
  }
}

// Past 19 digits the integer is read step by step; its product with the power of ten is still
// rounded once, exactly (MPFR on the integer so read).
TEST(ParseNumber, ScalesALongDigitIntegerExactly) {
  testing::UseExtendedRange();
  std::mt19937_64 random(23);
  for (int i = 0; i < kRandomCases / 10; ++i) {
    const int digits = 20 + static_cast<int>(random() % 30);
    std::string text = RandomDigits(random, digits);
    const Magnitude n = UnpackMagnitude(testing::ReferenceDigitInteger(text));
    const int exponent = static_cast<int>(random() % 9900) - 4950 - digits / 2;  // within the 4-digit exponent
    text += 'e' + std::to_string(exponent);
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
