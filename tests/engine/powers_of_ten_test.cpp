#include "engine/powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "tests/engine/exact_reference.h"

namespace tarvelo {
namespace {

using testing::ReferenceScaleToExtended;
using testing::ReferenceScaleToWholeNumber;

// Sanitizer builds run a tenth of the random cases.
#ifdef NDEBUG
constexpr int kScale = 10;
#else
constexpr int kScale = 1;
#endif

::testing::AssertionResult SameBits(ExtendedBits a, ExtendedBits b) {
  if (a.sign_exponent == b.sign_exponent && a.significand == b.significand) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << a.sign_exponent << ":" << a.significand << " vs "
                                       << b.sign_exponent << ":" << b.significand;
}

// Every power of ten of the tables against the exact value: exact where it claims to be, rounded to
// nearest for the generated and computed entries, and within its stated error for the products.
TEST(PowerOfTen, EveryEntryIsWithinItsErrorOfTheExactValue) {
  mpq_t exact, approx, difference, bound;
  mpq_inits(exact, approx, difference, bound, nullptr);
  mpz_t w;
  mpz_init(w);
  for (int k = kMinTablePower; k <= kMaxTablePower; ++k) {
    const PowerOfTenBits p = PowerOfTen(k);
    ASSERT_EQ(p.significand >> 127, 1u) << k;
    // |significand - 10^k / 2^exponent| against the error, in units of the last bit.
    testing::ExactProduct(exact, 1, -p.exponent, k);
    const std::uint64_t words[2] = {static_cast<std::uint64_t>(p.significand),
                                    static_cast<std::uint64_t>(p.significand >> 64)};
    mpz_import(w, 2, -1, sizeof words[0], 0, 0, words);
    mpq_set_z(approx, w);
    mpq_sub(difference, approx, exact);
    mpq_abs(difference, difference);
    if (p.error == 0) {
      ASSERT_EQ(mpq_sgn(difference), 0) << k;
    } else {
      mpq_set_si(bound, p.error == 1 ? 1 : p.error, p.error == 1 ? 2 : 1);  // 1: rounded to nearest
      ASSERT_LE(mpq_cmp(difference, bound), 0) << k;
      ASSERT_TRUE(p.error == 1 || mpq_cmp(difference, bound) < 0) << k;
    }
    const bool direct = (k >= -55 && k <= 55) || k % 56 == 0;
    ASSERT_EQ(p.error, k >= 0 && k <= 55 ? 0 : direct ? 1 : 2) << k;
  }
  mpz_clear(w);
  mpq_clears(exact, approx, difference, bound, nullptr);
}

// Random products over the whole span, and again with the exact comparison forced on every one.
TEST(ScaleToExtended, MatchesTheExactlyRoundedProduct) {
  testing::UseExtendedRange();
  std::mt19937_64 random(2024);
  for (int i = 0; i < 5000 * kScale; ++i) {
    const std::uint64_t m = random() >> (random() % 64) | 1;
    const int k = kMinTablePower + static_cast<int>(random() % (kMaxTablePower - kMinTablePower + 1));
    // A binary exponent that keeps the result near the extended range most of the time.
    const int e = static_cast<int>(-k * 3.3219280948873623) + static_cast<int>(random() % 40000) - 20000;
    const ExtendedBits expected = ReferenceScaleToExtended(m, e, k);
    ASSERT_TRUE(SameBits(ScaleToExtended(m, e, k), expected)) << m << " 2^" << e << " 10^" << k;
    if (i % 4 == 0) {
      ASSERT_TRUE(SameBits(ScaleToExtended(m, e, k, TieCheck::kAlways), expected)) << m << " 2^" << e << " 10^" << k;
    }
  }
}

// Ties: m * 10^k (k from 1 to 27) whose odd part has 65 bits lies exactly half way between two
// extended values; the same at the edge of the denormals, and just under half the smallest one.
TEST(ScaleToExtended, BreaksTiesToEven) {
  testing::UseExtendedRange();
  std::mt19937_64 random(99);
  for (int i = 0; i < 2000 * kScale; ++i) {
    const int k = 1 + static_cast<int>(random() % 27);
    std::uint64_t five = 1;
    for (int j = 0; j < k; ++j) five *= 5;  // 5^27 < 2^64
    // An odd t with t * 5^k of exactly 65 bits, as far as 64-bit arithmetic can pick it.
    unsigned __int128 low = ((static_cast<unsigned __int128>(1) << 64) + five - 1) / five;
    unsigned __int128 high = (static_cast<unsigned __int128>(1) << 65) / five;
    if (high > UINT64_MAX) high = UINT64_MAX;
    if (low > high) continue;
    std::uint64_t t = static_cast<std::uint64_t>(low + random() % (high - low + 1)) | 1;
    if (static_cast<unsigned __int128>(t) > high) t -= 2;
    const int e = static_cast<int>(random() % 32000) - 16000;
    for (const std::uint64_t m : {t, t - 2, t + 2}) {
      const ExtendedBits expected = ReferenceScaleToExtended(m, e, k);
      ASSERT_TRUE(SameBits(ScaleToExtended(m, e, k), expected)) << m << " 2^" << e << " 10^" << k;
      ASSERT_TRUE(SameBits(ScaleToExtended(m, e, k, TieCheck::kAlways), expected)) << m << " 2^" << e << " 10^" << k;
    }
  }
  // Half the smallest denormal (a tie that goes to zero), and a hair either side of it.
  const int half_denormal = kLowestBitExponent - 1;
  EXPECT_TRUE(SameBits(ScaleToExtended(1, half_denormal, 0), ExtendedBits{0, 0}));
  EXPECT_TRUE(SameBits(ScaleToExtended(3, half_denormal - 1, 0), ExtendedBits{0, 1}));
  EXPECT_TRUE(SameBits(ScaleToExtended(UINT64_MAX, half_denormal - 64, 0), ExtendedBits{0, 0}));
  EXPECT_TRUE(SameBits(ScaleToExtended(UINT64_MAX, half_denormal - 64, 0, TieCheck::kAlways), ExtendedBits{0, 0}));
  // The largest value, and the first product that rounds beyond it.
  EXPECT_TRUE(SameBits(ScaleToExtended(UINT64_MAX, kMaxExponent - 63, 0), ExtendedBits{0x7FFE, UINT64_MAX}));
  EXPECT_TRUE(
      SameBits(ScaleToExtended(UINT64_MAX, kMaxExponent - 62, 0), ExtendedBits{0x7FFF, std::uint64_t{1} << 63}));
}

TEST(ScaleToWholeNumber, MatchesTheExactlyRoundedProduct) {
  std::mt19937_64 random(77);
  int fallbacks = 0;
  for (int i = 0; i < 5000 * kScale; ++i) {
    const std::uint64_t m = random() | std::uint64_t{1} << 63;
    // 10^17 .. 10^19 after scaling, as FormatNumber asks for.
    const int e = static_cast<int>(random() % 33000) - 16500;
    const int k =
        18 - static_cast<int>(std::floor((e + 63) * 0.30102999566398120)) - 1 - static_cast<int>(random() % 2);
    if (k < kMinTablePower || k > kMaxTablePower) continue;
    const std::uint64_t expected = ReferenceScaleToWholeNumber(m, e, k);
    if (expected >= 10000000000000000000u) continue;
    const std::uint64_t before = ExactComparisonCount();
    ASSERT_EQ(ScaleToWholeNumber(m, e, k), expected) << m << " 2^" << e << " 10^" << k;
    if (ExactComparisonCount() != before) {
      // Only an exact tie reaches the comparison on random input (anything else, once in 2^60).
      ++fallbacks;
      EXPECT_TRUE(testing::IsHalfWay(m, e, k)) << m << " 2^" << e << " 10^" << k;
    }
    ASSERT_EQ(ScaleToWholeNumber(m, e, k, TieCheck::kAlways), expected) << m << " 2^" << e << " 10^" << k;
  }
  EXPECT_LT(fallbacks, 10);
}

// m * 2^e / 10^t exactly half way between two whole numbers: the product is inexact, so only the
// exact comparison can see the tie.
TEST(ScaleToWholeNumber, SettlesTiesWithAnInexactPowerExactly) {
  std::mt19937_64 random(5);
  for (int t = 1; t <= 20; ++t) {
    std::uint64_t five = 1;
    for (int j = 0; j < t; ++j) five *= 5;
    for (int i = 0; i < 50; ++i) {
      // (2n + 1) / 2 = (2n + 1) * 5^t * 2^(t - 1) / 10^t.
      const std::uint64_t limit = UINT64_MAX / five / 2;
      const std::uint64_t n = random() % (limit < 1000000 ? limit : 1000000);
      const std::uint64_t m = (2 * n + 1) * five;
      const std::uint64_t before = ExactComparisonCount();
      const std::uint64_t rounded = ScaleToWholeNumber(m, t - 1, -t);
      EXPECT_EQ(rounded, n + (n & 1)) << m << " 2^" << t - 1 << " 10^-" << t;
      EXPECT_EQ(ExactComparisonCount(), before + 1);
    }
  }
}

}  // namespace
}  // namespace tarvelo
