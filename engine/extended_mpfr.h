#pragma once
// The bridge between the extended format's bits and MPFR: 64-bit numbers on the stack, the
// format's exponent range while MPFR works, and results rounded to the format with its subnormals.
// Both extended implementations and the elementary functions go through here.

#include <mpfr.h>

#include <cstdint>

namespace tarvelo::extended_mpfr {

static_assert(GMP_NUMB_BITS == 64, "one 64-bit limb holds an extended significand");

// The extended format in MPFR's terms (a value is m * 2^e with 1/2 <= m < 1): the largest finite
// value is just below 2^16384, the smallest subnormal is 2^-16445 = 1/2 * 2^-16444.
inline constexpr mpfr_exp_t kMinExponent = -16444;
inline constexpr mpfr_exp_t kMaxExponent = 16384;
inline constexpr mpfr_prec_t kPrecision = 64;

// While alive, MPFR works in the extended exponent range; on leaving, the range and the flags of
// whoever else uses MPFR are as they were.
class ExtendedRange {
 public:
  ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()), flags_(mpfr_flags_save()) {
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
  }
  ~ExtendedRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
  }
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
  mpfr_flags_t flags_;
};

// The bits of an extended value.
struct Bits {
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

// The x87's "real indefinite": the NaN an invalid operation gives.
inline constexpr Bits kIndefinite = {0xFFFF, 0xC000000000000000u};

// A 64-bit MPFR number whose significand lives inside the object. Not movable: MPFR points at it.
class Number {
 public:
  Number() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, &limb_); }
  // Exactly the value of the bits (a NaN loses its payload).
  explicit Number(Bits bits);
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

  // The value, rounded to the extended format's subnormals as MPFR's ternary value says (0 when the
  // value is exact); an ExtendedRange must be alive. A NaN comes out as kIndefinite.
  Bits Round(int ternary);

 private:
  mp_limb_t limb_ = 0;
  mpfr_t value_;
};

}  // namespace tarvelo::extended_mpfr
