#pragma once
// The bits of an extended value: a sign, a 15-bit biased exponent and a 64-bit significand with an
// explicit leading bit. The number texts are computed on these bits alone, so they come out the
// same whichever way the arithmetic itself is carried out.

#include <bit>
#include <cstdint>

#include "engine/extended.h"

namespace tarvelo {

struct ExtendedBits {
  std::uint16_t sign_exponent;  // the sign in bit 15, the biased exponent below it
  std::uint64_t significand;
};

inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kBiasedExponentMask = 0x7FFF;  // all ones: an infinity or a NaN
inline constexpr int kExponentBias = 16383;
inline constexpr int kMaxExponent = kExponentBias;                  // 2^16383 <= largest < 2^16384
inline constexpr int kMinNormalExponent = 1 - kExponentBias;        // 2^-16382
inline constexpr int kLowestBitExponent = kMinNormalExponent - 63;  // the smallest denormal, 2^-16445

inline ExtendedBits SplitBits(Extended x) { return {x.SignExponent(), x.Significand()}; }

inline Extended JoinBits(ExtendedBits bits) {
#if TARVELO_EXTENDED_X87
  // Loading 10 bytes just stored costs a stall, so usual values are built in registers instead: the
  // significand converted exactly, times a power of two that a double holds. The product is exact.
  const int scale = (bits.sign_exponent & kBiasedExponentMask) - kExponentBias - 63;
  if (scale >= -1022 && scale <= 1023) {
    const Extended magnitude =
        Extended(bits.significand) * Extended(std::bit_cast<double>(static_cast<std::uint64_t>(scale + 1023) << 52));
    return (bits.sign_exponent & kSignBit) != 0 ? -magnitude : magnitude;
  }
#endif
  return Extended::FromBits(bits.sign_exponent, bits.significand);
}

// A finite non-zero magnitude as significand * 2^exponent, the significand's leading bit set.
struct Magnitude {
  std::uint64_t significand;
  int exponent;
};

// The magnitude of finite non-zero bits (denormals included).
inline Magnitude UnpackMagnitude(ExtendedBits bits) {
  const int biased = bits.sign_exponent & kBiasedExponentMask;
  const int shift = std::countl_zero(bits.significand);
  // A zero biased exponent is a denormal: it scales like exponent 1, without the leading bit.
  const int exponent = (biased == 0 ? 1 : biased) - kExponentBias - 63;
  return {bits.significand << shift, exponent - shift};
}

// The bits of a non-zero whole number below 2^64, which the format holds exactly.
inline ExtendedBits BitsOfWholeNumber(std::uint64_t n) {
  const int shift = std::countl_zero(n);
  return {static_cast<std::uint16_t>(63 - shift + kExponentBias), n << shift};
}

}  // namespace tarvelo
