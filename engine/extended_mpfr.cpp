/*
 * Converts extended bits into MPFR numbers of 64-bit precision whose single limb lives in the
 * Number, and, after an MPFR operation run inside an ExtendedRange, rounds the result to the
 * format's subnormals and packs it back into bits.
 */
#include "engine/extended_mpfr.h"

#include <bit>

namespace tarvelo::extended_mpfr {
namespace {

constexpr int kBias = 16383;

}  // namespace

Number::Number(Bits bits) {
  const int negative = (bits.sign_exponent & 0x8000) != 0 ? -1 : 1;
  const int biased = bits.sign_exponent & 0x7FFF;
  if (biased == 0x7FFF) {
    const bool nan = (bits.significand << 1) != 0;
    // The sign of the kind argument carries the value's sign; a NaN keeps no payload.
    mpfr_custom_init_set(value_, nan ? MPFR_NAN_KIND : negative * MPFR_INF_KIND, 0, kPrecision, &limb_);
    return;
  }
  if (bits.significand == 0) {
    mpfr_custom_init_set(value_, negative * MPFR_ZERO_KIND, 0, kPrecision, &limb_);
    return;
  }
  // A subnormal (biased exponent 0) scales like biased exponent 1, without the leading bit.
  const int shift = std::countl_zero(bits.significand);
  limb_ = bits.significand << shift;
  // MPFR reads the normalised limb as a fraction below 1, so the exponent is one above the leading
  // bit's weight: 1.0 has biased 16383 and shift 0, giving exponent 1, that is 1/2 * 2^1.
  const mpfr_exp_t exponent = (biased == 0 ? 1 : biased) - kBias + 1 - shift;
  mpfr_custom_init_set(value_, negative * MPFR_REGULAR_KIND, exponent, kPrecision, &limb_);
}

Bits Number::Round(int ternary) {
  // The earlier ternary value keeps a result in the subnormal range from being rounded twice.
  mpfr_subnormalize(value_, ternary, MPFR_RNDN);
  const std::uint16_t sign = mpfr_signbit(value_) ? 0x8000 : 0;
  if (mpfr_nan_p(value_)) return kIndefinite;
  if (mpfr_inf_p(value_)) return {static_cast<std::uint16_t>(sign | 0x7FFF), std::uint64_t{1} << 63};
  if (mpfr_zero_p(value_)) return {sign, 0};
  const mpfr_exp_t exponent = mpfr_get_exp(value_);
  const mp_limb_t limb = *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(value_));
  constexpr mpfr_exp_t kMinNormal = 2 - kBias;  // 2^-16382 = 1/2 * 2^-16381
  if (exponent >= kMinNormal) {
    // The MPFR exponent is one above the leading bit's weight, hence the minus one before the bias
    // is added.
    return {static_cast<std::uint16_t>(sign | (exponent - 1 + kBias)), limb};
  }
  // A subnormal: the bits below the format's last place are zero after subnormalising.
  return {sign, limb >> (kMinNormal - exponent)};
}

}  // namespace tarvelo::extended_mpfr
