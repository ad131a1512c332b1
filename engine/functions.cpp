/*
 * Dispatches a built-in function by name to its handler and holds the handlers for the
 * single-value functions. A handler with a domain test checks it first. When x is outside, it
 * reports that function's Message and returns, leaving result at 0. Otherwise it computes in
 * Extended and rounds the value to a double once with StoreAsDouble. Two-argument handlers take
 * the second value through ReadSecond, which reports a missing field but passes any other field to
 * ParseNumber. ParseNumber raises ConversionFault on text that is not a number, and like every
 * arithmetic fault that propagates instead of becoming a report.
 */
#include "engine/functions.h"

#include <cstdint>
#include <string>

#include "engine/arguments.h"
#include "engine/arithmetic.h"
#include "engine/decimal_constants.h"
#include "engine/elementary.h"
#include "engine/finance.h"
#include "engine/number_text.h"

namespace tarvelo {

namespace {

// Reads the second argument into y, or reports the function's missing-argument message.
bool ReadSecond(std::string_view argumentText, Message missing, ErrorState& errors, Extended& y) {
  // Field 2 is the second argument. An empty result means the call had only one argument, or an
  // empty second field.
  const std::string field = GetArgument(argumentText, 2);
  if (field.empty()) {
    ReportError(errors, missing);
    return false;
  }
  // A second field that is not a number raises ConversionFault here instead of being reported.
  y = ParseNumber(field);
  return true;
}

}  // namespace

void ApplyFunction(std::string_view name, Extended x, std::string_view argumentText, double& result,
                   ErrorState& errors) {
  // An unknown name leaves both result and errors untouched.
  if (const BuiltinFunction* function = FindFunctionIgnoringCase(name)) {
    function->handler(x, argumentText, result, errors);
  }
}

void ApplyAbs(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(x.Abs()); }
void ApplySin(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(Sine(x)); }
void ApplyCos(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(Cosine(x)); }
void ApplyTan(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(Tangent(x)); }

void ApplyArcTan(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(ArcTangent(x)); }

void ApplyDegRad(Extended x, std::string_view, double& result, ErrorState&) {
  // This multiplies before dividing. For example, degrad(180) gives kPi15 itself, rounded to a
  // double.
  result = StoreAsDouble(Divide(Multiply(x, kPi15), 180));
}

void ApplyRadDeg(Extended x, std::string_view, double& result, ErrorState&) {
  result = StoreAsDouble(Divide(Multiply(x, 180), kPi15));
}

void ApplyInt(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(IntegerPart(x)); }

void ApplyTrunc(Extended x, std::string_view, double& result, ErrorState&) {
  result = StoreAsDouble(TruncateToInteger(x));
}

void ApplyRound(Extended x, std::string_view, double& result, ErrorState&) {
  result = StoreAsDouble(RoundToInteger(x));
}

void ApplyFrac(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(FractionPart(x)); }
void ApplyExp(Extended x, std::string_view, double& result, ErrorState&) { result = StoreAsDouble(Exponential(x)); }
// x is rounded to a double before IncomeTax sees it, so the tax works on the same value a stored
// result would have.
void ApplyIntax(Extended x, std::string_view, double& result, ErrorState&) { result = IncomeTax(StoreAsDouble(x)); }

void ApplySqrt(Extended x, std::string_view, double& result, ErrorState& errors) {
  // ReportError returns void, so returning its call ends the handler with result still 0.
  if (x < 0) return ReportError(errors, Message::kNegativeRoot);
  result = StoreAsDouble(SquareRoot(x));
}

void ApplyArcSin(Extended x, std::string_view, double& result, ErrorState& errors) {
  // Both bounds are inclusive, so arcsin(1) and arcsin(-1) are computed.
  if (x < -1 || x > 1) return ReportError(errors, Message::kArcSineDomain);
  result = StoreAsDouble(ArcSine(x));
}

void ApplyArcCos(Extended x, std::string_view, double& result, ErrorState& errors) {
  if (x > 1 || x < -1) return ReportError(errors, Message::kArcCosineDomain);
  result = StoreAsDouble(ArcCosine(x));
}

void ApplyLog2(Extended x, std::string_view, double& result, ErrorState& errors) {
  // Zero is rejected along with the negatives, so the logarithm of zero is reported here rather
  // than raised as a fault.
  if (x <= 0) return ReportError(errors, Message::kLogarithmDomain);
  result = StoreAsDouble(Log2(x));
}

void ApplyLog10(Extended x, std::string_view, double& result, ErrorState& errors) {
  if (x <= 0) return ReportError(errors, Message::kLogarithmDomain);
  result = StoreAsDouble(Log10(x));
}

void ApplyLn(Extended x, std::string_view, double& result, ErrorState& errors) {
  if (x <= 0) return ReportError(errors, Message::kLogarithmDomain);
  result = StoreAsDouble(NaturalLog(x));
}

void ApplySCirc(Extended x, std::string_view, double& result, ErrorState& errors) {
  // Zero is rejected as a radius. The area is r² times kPi.
  if (x <= 0) return ReportError(errors, Message::kCircleRadius);
  result = StoreAsDouble(Multiply(RaiseToPower(x, 2), kPi));
}

void ApplyArcIntax(Extended x, std::string_view, double& result, ErrorState& errors) {
  // A tax of 0 or less is reported here, although IncomeBeforeTax would simply return 0 for it.
  if (x <= 0) return ReportError(errors, Message::kNoTaxPaid);
  result = IncomeBeforeTax(StoreAsDouble(x));
}

void ApplyPower(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kPowerArgument, errors, y)) return;
  result = StoreAsDouble(RaiseToPower(x, y));
}

// logN(a, N): the logarithm of N to base a.
void ApplyLogN(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kLogNArgument, errors, y)) return;
  // A base of 1 is rejected because log 1 is 0 and would be the divisor. For example, logN(2, 8)
  // is the logarithm of 8 to base 2, which is 3.
  if (x <= 0 || y <= 0 || x == 1) return ReportError(errors, Message::kLogNDomain);
  result = StoreAsDouble(LogN(x, y));
}

// roundto(x, n): x rounded to a multiple of 10^n; |n| < 15 keeps the position meaningful.
void ApplyRoundTo(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kRoundToDigits, errors, y)) return;
  // n must be a whole number in (-15, 15) before ToInt64, so the cast to int cannot go out of
  // range. x is rounded to a double before RoundToDigits.
  if (!IsIntegral(y) || y >= 15 || y <= -15) return ReportError(errors, Message::kRoundToDigits);
  result = RoundToDigits(StoreAsDouble(x), static_cast<int>(y.ToInt64()));
}

// mod(M, N): the remainder of whole numbers, with the sign of M.
void ApplyMod(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kModArgument, errors, y)) return;
  // Because y must be positive, n is at least 1 and the % below never divides by zero.
  if (!IsIntegral(y) || !IsIntegral(x) || y <= 0) return ReportError(errors, Message::kModDomain);
  const std::int64_t m = TruncateToInteger(x);
  const std::int64_t n = TruncateToInteger(y);  // at least 1 here
  // C++ % truncates toward zero, so the remainder keeps the sign of M. For example, mod(-7, 3)
  // gives -1 and mod(7, 3) gives 1.
  result = StoreAsDouble(m % n);
}

void ApplySEllip(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kEllipseArgument, errors, y)) return;
  if (x <= 0 || y <= 0) return ReportError(errors, Message::kEllipseDomain);
  // The ellipse area is kPi·a·b, multiplied in that order.
  result = StoreAsDouble(Multiply(Multiply(kPi, x), y));
}

void ApplySRect(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kRectangleArgument, errors, y)) return;
  if (x <= 0 || y <= 0) return ReportError(errors, Message::kRectangleDomain);
  result = StoreAsDouble(Multiply(x, y));
}

// s_poly(a, n): the regular n-gon of side a.
void ApplySPoly(Extended x, std::string_view argumentText, double& result, ErrorState& errors) {
  Extended y = 0;
  if (!ReadSecond(argumentText, Message::kPolygon, errors, y)) return;
  // n must be a whole number of at least 3, so π/n is at most π/3 and its tangent is positive.
  if (x <= 0 || y < 3 || !IsIntegral(y)) return ReportError(errors, Message::kPolygon);
  const Extended cotangent = Divide(1, Tangent(Divide(kPi, y)));
  // The area is (n·a²/4)·cot(π/n). For example, s_poly(1, 4) gives cot(π/4) = 1, times 1·4/4,
  // which is 1 up to rounding.
  result = StoreAsDouble(Multiply(cotangent, Multiply(RaiseToPower(x, 2), Divide(y, 4))));
}

}  // namespace tarvelo
