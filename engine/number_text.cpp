#include "engine/number_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/characters.h"
#include "engine/extended_bits.h"
#include "engine/faults.h"
#include "engine/powers_of_ten.h"

namespace tarvelo {
namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr std::array<u64, 20> kIntegerPowers = [] {
  std::array<u64, 20> p{};
  u64 x = 1;
  for (auto& e : p) {
    e = x;
    x *= 10;
  }
  return p;
}();

// floor(e * log10(2)), exact for |e| < 16600.
int FloorLog10OfPowerOfTwo(int e) { return static_cast<int>((static_cast<std::int64_t>(e) * 1292913986) >> 32); }

// ---------------------------------------------------------------------------------------------
// Writing.

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the 15 digits of n (10^14 <= n < 10^15), as two independent halves of 7 and 8 digits.
void WriteFifteenDigits(u64 n, char* out) {
  std::uint32_t high = static_cast<std::uint32_t>(n / 100000000);
  std::uint32_t low = static_cast<std::uint32_t>(n % 100000000);
  out[6] = static_cast<char>('0' + high % 10);
  high /= 10;
  for (int i = 4; i >= 0; i -= 2) {
    const unsigned high_pair = high % 100 * 2;
    high /= 100;
    out[i] = kDigitPairs[high_pair];
    out[i + 1] = kDigitPairs[high_pair + 1];
  }
  for (int i = 13; i >= 7; i -= 2) {
    const unsigned low_pair = low % 100 * 2;
    low /= 100;
    out[i] = kDigitPairs[low_pair];
    out[i + 1] = kDigitPairs[low_pair + 1];
  }
}

// The 18 leading digits of m = significand * 2^exponent, rounded ties to even, and its decimal
// exponent X (10^(X-1) <= m < 10^X before rounding; one more when rounding carries to 10^18).
u64 EighteenDigits(Magnitude m, int& x) {
  constexpr u64 kTenTo17 = 100000000000000000u, kTenTo18 = 1000000000000000000u;
  // Whole numbers below 2^64 get their digits by integer division.
  if (m.exponent <= 0 && m.exponent >= -63 &&
      (m.exponent == 0 || (m.significand & ((u64{1} << -m.exponent) - 1)) == 0)) {
    const u64 n = m.significand >> -m.exponent;
    int digits = FloorLog10OfPowerOfTwo(63 - std::countl_zero(n)) + 1;
    if (digits < 20 && n >= kIntegerPowers[digits]) ++digits;
    x = digits;
    if (digits <= 18) return n * kIntegerPowers[18 - digits];
    const u64 unit = kIntegerPowers[digits - 18];
    u64 q = n / unit;
    const u64 r = n % unit;
    if (r > unit / 2 || (r == unit / 2 && (q & 1))) ++q;
    if (q == kTenTo18) {
      q = kTenTo17;
      ++x;
    }
    return q;
  }
  // Otherwise scale to 18 integer digits and round that exactly to a whole number.
  x = FloorLog10OfPowerOfTwo(m.exponent + 63) + 1;  // X or X - 1, so the scaled value is below 10^19
  u64 q = ScaleToWholeNumber(m.significand, m.exponent, 18 - x);
  if (q > kTenTo18) {  // x was X - 1
    ++x;
    q = ScaleToWholeNumber(m.significand, m.exponent, 18 - x);
  }
  if (q >= kTenTo18) {  // 10^18 exactly: either way the digits are 1 and zeros
    q = kTenTo17;
    ++x;
  }
  return q;
}

std::string SpecialText(bool negative, u64 significand) {
  if ((significand << 1) != 0) return "NAN";
  return negative ? "-INF" : "INF";
}

// ---------------------------------------------------------------------------------------------
// Reading.

// Eight characters at once, as a little-endian word: are they all digits, and their value.
bool AreEightDigits(u64 chunk) {
  return (((chunk + 0x4646464646464646u) | (chunk - 0x3030303030303030u)) & 0x8080808080808080u) == 0;
}
u64 EightDigitsValue(u64 chunk) {
  chunk -= 0x3030303030303030u;
  chunk = chunk * 10 + (chunk >> 8);  // pairs
  constexpr u64 kMask = 0x000000FF000000FFu;
  return (((chunk & kMask) * (100 + (u64{1000000} << 32))) + (((chunk >> 16) & kMask) * (1 + (u64{10000} << 32)))) >>
         32;
}

// value * 2^exponent, plus less than one unit of value's lowest bit when sticky, rounded to a
// 64-bit significand, ties to even. value is at least 2^64, so some bit is always dropped.
Magnitude RoundToSignificand(u128 value, bool sticky, int exponent) {
  const int drop = 64 - std::countl_zero(static_cast<u64>(value >> 64));
  u64 kept = static_cast<u64>(value >> drop);
  const u128 rest = value & ((u128{1} << drop) - 1);
  const u128 half = u128{1} << (drop - 1);
  if (rest > half || (rest == half && (sticky || (kept & 1)))) {
    if (++kept == 0) {  // carried out of the significand
      kept = u64{1} << 63;
      ++exponent;
    }
  }
  return {kept, exponent + drop};
}

// 10 * w + digit rounded once to the extended format: the next step of reading digits once the
// value has outgrown 64 bits (w.exponent >= 1).
Magnitude TenfoldPlusDigit(Magnitude w, unsigned digit) {
  const u128 tenfold = static_cast<u128>(w.significand) * 10;  // below 2^68
  // For a small exponent the whole sum fits 128 bits. Otherwise the digit lies below 2^8 <= 2^e,
  // the lowest bit of tenfold * 2^e: it only makes the rest non-zero and cannot carry.
  if (w.exponent < 8) return RoundToSignificand((tenfold << w.exponent) + digit, false, 0);
  return RoundToSignificand(tenfold, digit != 0, w.exponent);
}

// The digits read so far as one integer: exactly in 64 bits while it fits, then ten times the
// value plus the digit, each step rounded once to the extended format (every integer below 2^64 is
// exact in it). Integer work throughout, so every build reads the same value.
struct DigitAccumulator {
  u64 exact = 0;
  Magnitude wide{0, 0};
  bool is_wide = false;

  // Reads a run of digits; false once the value has left the extended range.
  bool Read(const char*& p, const char* end) {
    if (!is_wide) {
      constexpr u64 kEightZeros = 0x3030303030303030u;
      while (exact == 0 && end - p >= 16) {  // leading zeros change nothing
        u64 first, second;
        std::memcpy(&first, p, 8);
        std::memcpy(&second, p + 8, 8);
        if ((first ^ kEightZeros) | (second ^ kEightZeros)) break;
        p += 16;
      }
      // Below 10^11 eight more digits still fit.
      while (end - p >= 8 && exact < 100000000000u) {
        u64 chunk;
        std::memcpy(&chunk, p, 8);
        if (!AreEightDigits(chunk)) break;
        exact = exact * 100000000 + EightDigitsValue(chunk);
        p += 8;
      }
      constexpr u64 kLastSafe = std::numeric_limits<u64>::max() / 10;  // max = 10 * kLastSafe + 5
      for (; p != end && IsDigit(*p); ++p) {
        const unsigned d = static_cast<unsigned>(*p - '0');
        if (exact >= kLastSafe && (exact > kLastSafe || d > 5)) {
          is_wide = true;
          wide = RoundToSignificand(static_cast<u128>(exact) * 10 + d, false, 0);  // beyond 2^64
          ++p;
          break;
        }
        exact = exact * 10 + d;
      }
      if (!is_wide) return true;
    }
    for (; p != end && IsDigit(*p); ++p) {
      wide = TenfoldPlusDigit(wide, static_cast<unsigned>(*p - '0'));
      if (wide.exponent + 63 > kMaxExponent) return false;
    }
    return true;
  }

  ExtendedBits WideBits() const {
    return {static_cast<std::uint16_t>(wide.exponent + 63 + kExponentBias), wide.significand};
  }
};

// What ReadNumber gives for a text that is not a number, or whose value is beyond the range.
constexpr ExtendedBits kNotANumber{kBiasedExponentMask, u64{3} << 62};
bool IsNotANumber(ExtendedBits bits) { return (bits.sign_exponent & kBiasedExponentMask) == kBiasedExponentMask; }

// Reads text as a number: the bits of its value, or kNotANumber.
ExtendedBits ReadNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  const char* const body = p;
  DigitAccumulator digits;
  if (!digits.Read(p, end)) return kNotANumber;
  std::int64_t fraction_digits = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    if (!digits.Read(p, end)) return kNotANumber;
    fraction_digits = p - fraction;
  }
  if (p == body) return kNotANumber;  // neither digits nor a separator

  int exponent = 0;
  bool negative_exponent = false;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) {
      negative_exponent = *p == '-';
      ++p;
    }
    // The digit that brings the exponent to 500 or more is the last one read.
    while (exponent < 500 && p != end && IsDigit(*p)) exponent = exponent * 10 + (*p++ - '0');
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return kNotANumber;

  const std::uint16_t sign = negative ? kSignBit : 0;
  if (!digits.is_wide && digits.exact == 0) return {sign, 0};
  const ExtendedBits integer = digits.is_wide ? digits.WideBits() : BitsOfWholeNumber(digits.exact);
  const std::int64_t power = (negative_exponent ? -exponent : exponent) - fraction_digits;
  ExtendedBits value = integer;
  if (power != 0) {
    if (power > kMaxTablePower) return kNotANumber;  // at least 10^5040
    // Below 10^(4933 - 9968) a value is far under half the smallest denormal.
    if (power < kMinTablePower) return {sign, 0};
    const Magnitude n = digits.is_wide ? digits.wide : Magnitude{digits.exact, 0};
    value = ScaleToExtended(n.significand, n.exponent, static_cast<int>(power));
    if (IsNotANumber(value)) return kNotANumber;
  }
  value.sign_exponent |= sign;
  return value;
}

}  // namespace

std::string FormatNumber(Extended value) {
  const ExtendedBits bits = SplitBits(value);
  const bool negative = (bits.sign_exponent & kSignBit) != 0;
  if ((bits.sign_exponent & kBiasedExponentMask) == kBiasedExponentMask) return SpecialText(negative, bits.significand);
  if (bits.significand == 0) return "0";

  int x;
  const u64 d18 = EighteenDigits(UnpackMagnitude(bits), x);
  // 15 digits from the 16th alone: 5 or more rounds up, so a tie goes away from zero.
  u64 d15 = d18 / 1000;
  if ((d18 / 100) % 10 >= 5) {
    ++d15;
    if (d15 == 1000000000000000u) {
      d15 = 100000000000000u;
      ++x;
    }
  }
  char digits[15];
  WriteFifteenDigits(d15, digits);
  int count = 15;
  while (digits[count - 1] == '0') --count;

  char out[32];
  int n = 0;
  if (negative) out[n++] = '-';
  if (x >= -3 && x <= 15) {
    if (x >= 1) {
      const int whole = count < x ? count : x;
      std::memcpy(out + n, digits, static_cast<std::size_t>(whole));
      n += whole;
      for (int i = count; i < x; ++i) out[n++] = '0';
      if (count > x) {
        out[n++] = '.';
        std::memcpy(out + n, digits + x, static_cast<std::size_t>(count - x));
        n += count - x;
      }
    } else {
      out[n++] = '0';
      out[n++] = '.';
      for (int i = 0; i < -x; ++i) out[n++] = '0';
      std::memcpy(out + n, digits, static_cast<std::size_t>(count));
      n += count;
    }
  } else {
    out[n++] = digits[0];
    if (count > 1) {
      out[n++] = '.';
      std::memcpy(out + n, digits + 1, static_cast<std::size_t>(count - 1));
      n += count - 1;
    }
    out[n++] = 'E';
    int e = x - 1;
    if (e < 0) {
      out[n++] = '-';
      e = -e;
    }
    char exponent_digits[8];
    int k = 0;
    do {
      exponent_digits[k++] = static_cast<char>('0' + e % 10);
      e /= 10;
    } while (e != 0);
    while (k > 0) out[n++] = exponent_digits[--k];
  }
  return std::string(out, static_cast<std::size_t>(n));
}

Extended ParseNumber(std::string_view text) {
  const ExtendedBits bits = ReadNumber(text);
  if (IsNotANumber(bits)) throw ConversionFault(text);
  return JoinBits(bits);
}

bool TryParseNumber(std::string_view text, double& value) {
  const ExtendedBits bits = ReadNumber(text);
  if (IsNotANumber(bits)) return false;
  const double stored = JoinBits(bits).ToDouble();
  if (std::isinf(stored)) return false;
  value = stored;
  return true;
}

}  // namespace tarvelo
