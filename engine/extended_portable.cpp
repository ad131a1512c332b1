/*
 * Carries out + - * / and the square root of PortableExtended through MPFR: a NaN operand goes
 * straight to a quiet NaN picked as the x87 would, otherwise the operands become exact 64-bit MPFR
 * numbers, the operation rounds once to nearest in the extended exponent range, and Round packs
 * the result, subnormals included, back into bits.
 */
#include "engine/extended_portable.h"

#include "engine/extended_mpfr.h"

namespace tarvelo {
namespace {

using extended_mpfr::Bits;
using extended_mpfr::ExtendedRange;
using extended_mpfr::Number;

Bits BitsOf(PortableExtended x) { return {x.SignExponent(), x.Significand()}; }
PortableExtended Join(Bits b) { return PortableExtended::FromBits(b.sign_exponent, b.significand); }

// A NaN operand comes back quiet, as the x87 passes it on; of two NaNs the one with the larger
// significand, the first on a tie.
PortableExtended QuietNaN(PortableExtended a, PortableExtended b) {
  constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  PortableExtended pick = a;
  // b is taken when a is not a NaN, or when both are and b's significand with the quiet bit forced
  // is larger; equal significands keep a.
  if (!a.IsNaN() || (b.IsNaN() && (b.Significand() | kQuietBit) > (a.Significand() | kQuietBit))) pick = b;
  return PortableExtended::FromBits(pick.SignExponent(), pick.Significand() | kQuietBit);
}

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

PortableExtended Apply(Operation operation, PortableExtended a, PortableExtended b) {
  if (a.IsNaN() || b.IsNaN()) return QuietNaN(a, b);
  // Declared before the Numbers, the range is in force for the operation and for Round, and is
  // destroyed last, giving back the caller's MPFR range and flags.
  const ExtendedRange range;
  const Number x(BitsOf(a)), y(BitsOf(b));
  Number r;
  const int ternary = operation(r.get(), x.get(), y.get(), MPFR_RNDN);
  return Join(r.Round(ternary));
}

}  // namespace

PortableExtended operator+(PortableExtended a, PortableExtended b) { return Apply(mpfr_add, a, b); }
PortableExtended operator-(PortableExtended a, PortableExtended b) { return Apply(mpfr_sub, a, b); }
PortableExtended operator*(PortableExtended a, PortableExtended b) { return Apply(mpfr_mul, a, b); }
PortableExtended operator/(PortableExtended a, PortableExtended b) { return Apply(mpfr_div, a, b); }

PortableExtended PortableExtended::Sqrt() const {
  if (IsNaN()) return QuietNaN(*this, *this);
  const ExtendedRange range;
  const Number x(BitsOf(*this));
  Number r;
  const int ternary = mpfr_sqrt(r.get(), x.get(), MPFR_RNDN);
  return Join(r.Round(ternary));
}

}  // namespace tarvelo
