#pragma once
// Exact references for the number-text tests, computed with GMP and MPFR independently of the
// engine's own tables and shortcuts.

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/extended_bits.h"

namespace tarvelo::testing {

// MPFR's exponent range set to the extended format's, denormals included (with mpfr_subnormalize).
inline void UseExtendedRange() {
  mpfr_set_emin(-16444);  // 2^-16445 = 0.1 (binary) * 2^-16444
  mpfr_set_emax(16384);
}

// x := m * 2^e * 10^k exactly, as a fraction.
inline void ExactProduct(mpq_t x, std::uint64_t m, int e, int k) {
  mpz_t num, den;
  mpz_inits(num, den, nullptr);
  mpz_import(num, 1, -1, sizeof m, 0, 0, &m);
  mpz_set_ui(den, 1);
  mpz_t power;
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(k < 0 ? -k : k));
  mpz_mul(k >= 0 ? num : den, k >= 0 ? num : den, power);
  if (e >= 0) {
    mpz_mul_2exp(num, num, static_cast<mp_bitcnt_t>(e));
  } else {
    mpz_mul_2exp(den, den, static_cast<mp_bitcnt_t>(-e));
  }
  mpq_set_num(x, num);
  mpq_set_den(x, den);
  mpq_canonicalize(x);
  mpz_clears(num, den, power, nullptr);
}

// The bits of a 64-bit MPFR number (within the extended range, already subnormalised).
inline ExtendedBits BitsOfMpfr(const mpfr_t x) {
  if (mpfr_inf_p(x)) return {kBiasedExponentMask, std::uint64_t{1} << 63};
  if (mpfr_zero_p(x)) return {0, 0};
  mpz_t z;
  mpz_init(z);
  long exponent = mpfr_get_z_2exp(z, x);  // x = z * 2^exponent
  mpz_abs(z, z);
  const long shift = 64 - static_cast<long>(mpz_sizeinbase(z, 2));
  mpz_mul_2exp(z, z, static_cast<mp_bitcnt_t>(shift));
  exponent -= shift;
  std::uint64_t significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, z);
  mpz_clear(z);
  const long top = exponent + 63;
  const std::uint16_t sign = mpfr_signbit(x) ? kSignBit : 0;
  if (top >= kMinNormalExponent) return {static_cast<std::uint16_t>(sign | (top + kExponentBias)), significand};
  return {sign, significand >> (kMinNormalExponent - top)};
}

// m * 2^e * 10^k rounded once to the extended format, ties to even, with denormals and overflow.
inline ExtendedBits ReferenceScaleToExtended(std::uint64_t m, int e, int k) {
  mpq_t exact;
  mpq_init(exact);
  ExactProduct(exact, m, e, k);
  mpfr_t x;
  mpfr_init2(x, 64);
  const int ternary = mpfr_set_q(x, exact, MPFR_RNDN);
  mpfr_subnormalize(x, ternary, MPFR_RNDN);
  const ExtendedBits bits = BitsOfMpfr(x);
  mpfr_clear(x);
  mpq_clear(exact);
  return bits;
}

// The digits read as one integer the way number texts are read: each step, ten times the value so
// far plus the next digit, computed exactly (200 bits hold 10 times a 64-bit significand) and
// rounded once to 64 bits, ties to even; exact below 2^64. Gives the bits of +infinity once the
// value reaches 2^16384, beyond the extended range.
inline ExtendedBits ReferenceDigitInteger(std::string_view digits) {
  mpfr_t w, tenfold;
  mpfr_init2(w, 64);
  mpfr_init2(tenfold, 200);
  mpfr_set_ui(w, 0, MPFR_RNDN);
  bool beyond = false;
  for (const char c : digits) {
    mpfr_mul_ui(tenfold, w, 10, MPFR_RNDN);                                   // exact
    mpfr_add_ui(w, tenfold, static_cast<unsigned long>(c - '0'), MPFR_RNDN);  // the one rounding
    // w >= 2^16384 (MPFR writes 1/2 <= m < 1), or an overflow under UseExtendedRange.
    if (mpfr_inf_p(w) || (mpfr_regular_p(w) && mpfr_get_exp(w) > 16384)) {
      beyond = true;
      break;
    }
  }
  const ExtendedBits bits = beyond ? ExtendedBits{kBiasedExponentMask, std::uint64_t{1} << 63} : BitsOfMpfr(w);
  mpfr_clears(w, tenfold, nullptr);
  return bits;
}

// The whole number nearest to m * 2^e * 10^k, ties to even.
inline std::uint64_t ReferenceScaleToWholeNumber(std::uint64_t m, int e, int k) {
  mpq_t exact;
  mpq_init(exact);
  ExactProduct(exact, m, e, k);
  mpz_t q, r;
  mpz_inits(q, r, nullptr);
  mpz_fdiv_qr(q, r, mpq_numref(exact), mpq_denref(exact));
  mpz_mul_2exp(r, r, 1);
  const int c = mpz_cmp(r, mpq_denref(exact));
  if (c > 0 || (c == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
  std::uint64_t n = 0;
  mpz_export(&n, nullptr, -1, sizeof n, 0, 0, q);
  mpz_clears(q, r, nullptr);
  mpq_clear(exact);
  return n;
}

// Whether m * 2^e * 10^k lies exactly half way between two whole numbers.
inline bool IsHalfWay(std::uint64_t m, int e, int k) {
  mpq_t exact;
  mpq_init(exact);
  ExactProduct(exact, m, e, k);
  const bool half_way = mpz_cmp_ui(mpq_denref(exact), 2) == 0;
  mpq_clear(exact);
  return half_way;
}

// The 18 significant digits of a finite non-zero extended magnitude, rounded to nearest with ties
// to even, and its decimal exponent X (0.d1d2... * 10^X).
inline std::string ReferenceEighteenDigits(ExtendedBits bits, long& x) {
  const Magnitude m = UnpackMagnitude(bits);
  mpfr_t v;
  mpfr_init2(v, 64);
  mpfr_set_ui_2exp(v, 0, 0, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  mpz_import(z, 1, -1, sizeof m.significand, 0, 0, &m.significand);
  mpfr_set_z_2exp(v, z, m.exponent, MPFR_RNDN);  // exact: 64 bits
  char digits[32];
  mpfr_exp_t exponent;
  mpfr_get_str(digits, &exponent, 10, 18, v, MPFR_RNDN);
  x = exponent;
  mpz_clear(z);
  mpfr_clear(v);
  return digits;
}

}  // namespace tarvelo::testing
