#include "engine/elementary.h"

#include <cmath>

#include "engine/arithmetic.h"
#include "engine/faults.h"

// Every function here runs the x87 instruction that defines its last bits. Operands travel on the
// x87 register stack: "t" is st(0), "u" is st(1); an instruction that pops st(1) clobbers it.

namespace tarvelo {
namespace {

constexpr Extended kTwoTo63 = 0x1p63L;

// The x87's own constants, each the extended value nearest to the true one.
Extended LoadLn2() {
  Extended c;
  asm("fldln2" : "=t"(c));
  return c;
}
Extended LoadLg2() {
  Extended c;
  asm("fldlg2" : "=t"(c));
  return c;
}
Extended LoadL2e() {
  Extended c;
  asm("fldl2e" : "=t"(c));
  return c;
}

// y * log2(x), rounded once.
Extended YLog2X(Extended y, Extended x) {
  if (x == 0) throw DivisionByZeroFault();
  if (x < 0 || std::isnan(x)) throw InvalidOperationFault();
  Extended r;
  asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return CheckResult(r);
}

}  // namespace

Extended Sine(Extended x) {
  if (std::fabs(x) >= kTwoTo63) return 0;
  Extended r;
  asm("fsin" : "=t"(r) : "0"(x));
  return CheckResult(r);
}

Extended Cosine(Extended x) {
  if (std::fabs(x) >= kTwoTo63) return 0;
  Extended r;
  asm("fcos" : "=t"(r) : "0"(x));
  return CheckResult(r);
}

Extended Tangent(Extended x) {
  if (!(std::fabs(x) < kTwoTo63)) throw InvalidOperationFault();
  Extended one, r;
  // fptan replaces x by its tangent and pushes 1.
  asm("fptan" : "=t"(one), "=u"(r) : "0"(x));
  static_cast<void>(one);
  return CheckResult(r);
}

Extended ArcTangent2(Extended y, Extended x) {
  Extended r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return CheckResult(r);
}

Extended ArcTangent(Extended x) { return ArcTangent2(x, 1); }

Extended ArcSine(Extended x) { return ArcTangent2(x, SquareRoot(Subtract(1, Multiply(x, x)))); }

Extended ArcCosine(Extended x) { return ArcTangent2(SquareRoot(Subtract(1, Multiply(x, x))), x); }

Extended Exponential(Extended x) {
  if (std::isnan(x)) throw InvalidOperationFault();
  const Extended t = x * LoadL2e();
  if (std::isinf(t)) {
    if (t > 0) throw OverflowFault();
    return 0;
  }
  Extended n;
  asm("frndint" : "=t"(n) : "0"(t));  // nearest integer, ties to even
  // 2^r lies within [0.7, 1.42], so beyond these bounds the result is surely infinite or zero;
  // keeping fscale away from them avoids any doubt about enormous scale factors.
  if (n > 20000) throw OverflowFault();
  if (n < -20000) return 0;
  const Extended r = t - n;
  Extended power;
  asm("f2xm1" : "=t"(power) : "0"(r));
  power = power + 1;
  Extended result;
  asm("fscale" : "=t"(result) : "0"(power), "u"(n));
  return CheckResult(result);
}

Extended NaturalLog(Extended x) { return YLog2X(LoadLn2(), x); }
Extended Log2(Extended x) { return YLog2X(1, x); }
Extended Log10(Extended x) { return YLog2X(LoadLg2(), x); }
Extended LogN(Extended base, Extended x) {
  const Extended numerator = Log2(x);
  return Divide(numerator, Log2(base));
}

Extended SquareRoot(Extended x) {
  if (x < 0 || std::isnan(x)) throw InvalidOperationFault();
  Extended r;
  asm("fsqrt" : "=t"(r) : "0"(x));
  return r;
}

}  // namespace tarvelo
