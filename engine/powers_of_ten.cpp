#include "engine/powers_of_ten.h"

#include <gmp.h>

#include <array>
#include <atomic>
#include <bit>

namespace tarvelo {
namespace {

using u64 = std::uint64_t;
using u128 = UInt128;

// ---------------------------------------------------------------------------------------------
// The tables.

// 10^k for k = 56 j: the leading 128 bits of the exact value, rounded to nearest.
constexpr int kCoarseStep = 56;
constexpr int kCoarseFirst = -178;
struct CoarseEntry {
  u64 high;
  u64 low;
  int f;  // 10^k is about (high * 2^64 + low) * 2^f
};
constexpr CoarseEntry kCoarse[] = {
#include "engine/powers_of_ten_table.inc"
};
constexpr int kCoarseCount = static_cast<int>(sizeof kCoarse / sizeof kCoarse[0]);
static_assert(kCoarseFirst * kCoarseStep == kMinTablePower);
static_assert((kCoarseFirst + kCoarseCount) * kCoarseStep - 1 == kMaxTablePower);

struct Wide {
  u128 w;  // leading bit set
  int f;
};

constexpr int BitLength(u128 x) {
  int bits = 0;
  for (; x != 0; x >>= 1) ++bits;
  return bits;
}

// 10^i for 0 <= i < 56, exact: 5^i < 2^128.
constexpr std::array<Wide, kCoarseStep> kFine = [] {
  std::array<Wide, kCoarseStep> t{};
  u128 five = 1;
  for (int i = 0; i < kCoarseStep; ++i) {
    const int shift = 128 - BitLength(five);
    t[i] = {five << shift, i - shift};
    five *= 5;
  }
  return t;
}();

// 10^-i for 0 < i < 56, rounded to nearest: 10^-i = 2^(127 + b) / 5^i * 2^-(127 + b + i), where b is
// the bit length of 5^i, so that the quotient lies between 2^127 and 2^128.
constexpr std::array<Wide, kCoarseStep> kFineNegative = [] {
  std::array<Wide, kCoarseStep> t{};
  u128 five = 1;
  for (int i = 1; i < kCoarseStep; ++i) {
    five *= 5;
    const int b = BitLength(five);
    // Long division of 2^(127 + b) by 5^i, a bit at a time; the remainder stays below 5^i, and a
    // bit shifted out of it means it exceeded 5^i (the wrapped difference is then still right).
    u128 q = 0, r = 0;
    for (int bit = 127 + b; bit >= 0; --bit) {
      const bool carry = (r >> 127) != 0;
      r = (r << 1) | (bit == 127 + b ? 1 : 0);
      const bool digit = carry || r >= five;
      if (digit) r -= five;
      q = (q << 1) | (digit ? 1 : 0);
    }
    if (r > five - r) ++q;  // 5^i is odd: never a tie
    t[i] = {q, -(127 + b) - i};
  }
  return t;
}();
static_assert(kFineNegative[1].w == ((u128{0xCCCCCCCCCCCCCCCCu} << 64) | 0xCCCCCCCCCCCCCCCDu) &&
                  kFineNegative[1].f == -131,
              "10^-1 is 0.CCCC...CD (hex) rounded to nearest");

// The top 128 bits of a * b (both with their leading bit set), truncated and normalised; adds the
// dropped bit count to f.
u128 MultiplyHigh(u128 a, u128 b, int& f) {
  const u64 a1 = static_cast<u64>(a >> 64), a0 = static_cast<u64>(a);
  const u64 b1 = static_cast<u64>(b >> 64), b0 = static_cast<u64>(b);
  const u128 p00 = static_cast<u128>(a0) * b0;
  const u128 p01 = static_cast<u128>(a0) * b1;
  const u128 p10 = static_cast<u128>(a1) * b0;
  const u128 p11 = static_cast<u128>(a1) * b1;
  const u128 mid = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
  const u128 high = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  if (high >> 127) {
    f += 128;
    return high;
  }
  f += 127;
  return (high << 1) | (static_cast<u64>(mid) >> 63);
}

// ---------------------------------------------------------------------------------------------
// The 192-bit product of a 64-bit integer and a 128-bit significand.

struct U192 {
  u64 word[3];  // least significant first
};

U192 Multiply(u64 m, u128 w) {
  const u128 low = static_cast<u128>(m) * static_cast<u64>(w);
  const u128 high = static_cast<u128>(m) * static_cast<u64>(w >> 64) + (low >> 64);
  return {{static_cast<u64>(low), static_cast<u64>(high), static_cast<u64>(high >> 64)}};
}

bool Bit(const U192& p, int i) { return i < 192 && ((p.word[i / 64] >> (i % 64)) & 1) != 0; }

// Whether bits from .. to (inclusive, within the 192) are all ones, or all zeros; true when empty.
bool BitsAre(const U192& p, int from, int to, bool ones) {
  for (int w = 0; w < 3; ++w) {
    const int low = from > 64 * w ? from : 64 * w;
    const int high = to < 64 * w + 63 ? to : 64 * w + 63;
    if (low > high) continue;
    const int count = high - low + 1;
    const u64 mask = (count == 64 ? ~u64{0} : (u64{1} << count) - 1) << (low - 64 * w);
    if ((p.word[w] & mask) != (ones ? mask : 0)) return false;
  }
  return true;
}

// The low 64 bits of p >> n.
u64 ShiftRight(const U192& p, int n) {
  if (n >= 192) return 0;
  const int i = n / 64, offset = n % 64;
  u64 r = p.word[i] >> offset;
  if (offset != 0 && i + 1 < 3) r |= p.word[i + 1] << (64 - offset);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Rounding.

std::atomic<u64> exact_comparisons{0};

void SetWord(mpz_t z, u64 v) { mpz_import(z, 1, -1, sizeof v, 0, 0, &v); }

// The sign of m * 2^e * 10^k - (2q + 1) * 2^(u - 1): the exact value against the half-way point
// above q units of 2^u.
int CompareWithMidpoint(u64 m, int e, int k, u64 q, int u) {
  exact_comparisons.fetch_add(1, std::memory_order_relaxed);
  mpz_t value, midpoint, five;
  mpz_inits(value, midpoint, five, nullptr);
  SetWord(value, m);
  SetWord(midpoint, q);
  mpz_mul_2exp(midpoint, midpoint, 1);
  mpz_add_ui(midpoint, midpoint, 1);
  // 10^k = 5^k * 2^k; a negative power's 5^-k goes to the other side.
  mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(k < 0 ? -k : k));
  mpz_mul(k >= 0 ? value : midpoint, k >= 0 ? value : midpoint, five);
  const long shift = static_cast<long>(e) + k - (u - 1);
  if (shift > 0) {
    mpz_mul_2exp(value, value, static_cast<mp_bitcnt_t>(shift));
  } else {
    mpz_mul_2exp(midpoint, midpoint, static_cast<mp_bitcnt_t>(-shift));
  }
  const int c = mpz_cmp(value, midpoint);
  mpz_clears(value, midpoint, five, nullptr);
  return (c > 0) - (c < 0);
}

// An exact product differs from m * 10^k by nothing; an inexact one by less than 2 units of the
// power's last bit times m < 2^64, so by less than 2^65 units of its own last bit, or 2^66 after
// the product is shifted left by one. Bits below 2^68 therefore cannot be trusted.
constexpr int kTrustedFromBit = 68;

// Whether p rounded at bit d (q = p >> d) goes up: by the bits below d against half way, ties to
// even. Where an inexact product lies too close to half way, compare() decides: the sign of the
// exact value minus the half-way point.
template <class Compare>
bool RoundsUp(const U192& p, int d, u64 q, bool exact, TieCheck check, Compare compare) {
  const bool half = Bit(p, d - 1);
  if (check == TieCheck::kNearTies) {
    if (exact) return half && (!BitsAre(p, 0, d - 2, false) || (q & 1) != 0);
    // Near half way: 1000... or 0111... from bit d - 1 down to the trusted bits.
    if (!BitsAre(p, kTrustedFromBit, d - 2, !half)) return half;
  }
  const int c = compare();
  return c > 0 || (c == 0 && (q & 1) != 0);
}

constexpr ExtendedBits kInfinityBits{kBiasedExponentMask, u64{1} << 63};

}  // namespace

PowerOfTenBits PowerOfTen(int k) {
  if (k >= 0 && k < kCoarseStep) return {kFine[k].w, kFine[k].f, 0};
  if (k < 0 && k > -kCoarseStep) return {kFineNegative[-k].w, kFineNegative[-k].f, 1};
  const int j = k >= 0 ? k / kCoarseStep : -((-k + kCoarseStep - 1) / kCoarseStep);
  const int i = k - j * kCoarseStep;
  const CoarseEntry& c = kCoarse[j - kCoarseFirst];
  PowerOfTenBits r{(static_cast<u128>(c.high) << 64) | c.low, c.f, 1};
  if (i == 0) return r;
  // Entry (within 1/2 unit) times the exact 10^i, truncated: within 1 + 1 units.
  r.exponent += kFine[i].f;
  r.significand = MultiplyHigh(r.significand, kFine[i].w, r.exponent);
  r.error = 2;
  return r;
}

ExtendedBits ScaleToExtended(u64 m, int e, int k, TieCheck check) {
  const int shift = std::countl_zero(m);
  m <<= shift;
  e -= shift;
  const PowerOfTenBits power = PowerOfTen(k);
  U192 p = Multiply(m, power.significand);  // at least 2^190
  int top = e + power.exponent + 191;       // binary exponent of the leading bit, once normalised
  if ((p.word[2] >> 63) == 0) {
    p.word[2] = (p.word[2] << 1) | (p.word[1] >> 63);
    p.word[1] = (p.word[1] << 1) | (p.word[0] >> 63);
    p.word[0] <<= 1;
    --top;
  }
  if (top > kMaxExponent) return kInfinityBits;
  if (top >= kMinNormalExponent && check == TieCheck::kNearTies) {
    // The usual case, a normal result: the top word is the significand, the middle one decides.
    u64 q = p.word[2];
    const bool half = (p.word[1] >> 63) != 0;
    bool up;
    if (power.error == 0) {
      up = half && ((p.word[1] << 1) != 0 || p.word[0] != 0 || (q & 1) != 0);
    } else {
      constexpr u64 kTrusted = (~u64{0} >> 1) & (~u64{0} << (kTrustedFromBit - 64));  // bits 68 .. 126
      const u64 trusted = p.word[1] & kTrusted;
      if (trusted == (half ? 0 : kTrusted)) return ScaleToExtended(m, e, k, TieCheck::kAlways);
      up = half;
    }
    if (up && ++q == 0) {  // carried out of the significand
      q = u64{1} << 63;
      if (++top > kMaxExponent) return kInfinityBits;
    }
    return {static_cast<std::uint16_t>(top + kExponentBias), q};
  }
  // Significant bits that survive: 64 for a normal result, fewer for a denormal one; at -1 the value
  // lies just under half the smallest denormal, and may still round up to it.
  const int kept = top >= kMinNormalExponent ? 64 : top - kLowestBitExponent + 1;
  if (kept < -1) return {0, 0};
  const int d = 192 - kept;
  u64 q = ShiftRight(p, d);
  const int unit = top - kept + 1;  // the binary exponent of q's last bit
  if (RoundsUp(p, d, q, power.error == 0, check, [&] { return CompareWithMidpoint(m, e, k, q, unit); })) {
    ++q;
    if (kept == 64 && q == 0) {  // carried out of the significand
      q = u64{1} << 63;
      if (++top > kMaxExponent) return kInfinityBits;
    }
  }
  if (kept == 64) return {static_cast<std::uint16_t>(top + kExponentBias), q};
  // A denormal that rounds up to 2^-16382 is the smallest normal number.
  return {static_cast<std::uint16_t>(q >> 63), q};
}

u64 ScaleToWholeNumber(u64 m, int e, int k, TieCheck check) {
  const int shift = std::countl_zero(m);
  m <<= shift;
  e -= shift;
  const PowerOfTenBits power = PowerOfTen(k);
  const U192 p = Multiply(m, power.significand);  // at least 2^190, so d > 126 below 2^64
  const int d = -(e + power.exponent);            // the bits below the point
  if (d > 193) return 0;                          // below a quarter
  const u64 q = ShiftRight(p, d);
  return q + (RoundsUp(p, d, q, power.error == 0, check, [&] { return CompareWithMidpoint(m, e, k, q, 0); }) ? 1 : 0);
}

std::uint64_t ExactComparisonCount() { return exact_comparisons.load(std::memory_order_relaxed); }

}  // namespace tarvelo
