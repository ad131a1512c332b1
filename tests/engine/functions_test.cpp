/*
 * Runs built-in functions through ApplyFunction, using the Call helper that parses the first
 * argument and formats the result as the evaluator does. Tables cover single-value and
 * two-argument functions. Further tests cover how a missing argument takes precedence over a
 * domain test, dispatch on names in any case, and calls that throw an arithmetic Fault instead of
 * reporting. Expected texts have 15 significant digits with trailing zeros dropped: sqrt(2) =
 * 1.41421356237309505 becomes 1.41421356237310 and then "1.4142135623731".
 */
#include "engine/functions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/error_state.h"
#include "engine/function_table.h"
#include "tests/engine/function_call.h"

namespace tarvelo {
namespace {

using function_calls::Call;
using function_calls::CallCase;
using function_calls::FaultCase;

TEST(ApplyFunction, SingleValueFunctions) {
  // Rounding takes ties to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The argument 1E20
  // is expected to give 0 for both sin and cos. exp(-1000) underflows to 0 without a fault, unlike
  // exp(1000) below.
  const CallCase cases[] = {
      {"abs", "-3", "3", {}},
      {"abs", "2.5", "2.5", {}},
      {"sin", "0", "0", {}},
      {"cos", "0", "1", {}},
      {"sin", "1E20", "0", {}},
      {"cos", "-1E20", "0", {}},
      {"tan", "0", "0", {}},
      {"tan", "1", "1.5574077246549", {}},
      {"arctan", "1", "0.785398163397448", {}},
      {"degrad", "180", "3.14159265358979", {}},
      {"raddeg", "1", "57.2957795130824", {}},  // 57.2957795130823 with the full pi
      {"int", "-2.5", "-2", {}},
      {"int", "1E30", "1E30", {}},
      {"trunc", "-2.5", "-2", {}},
      {"round", "2.5", "2", {}},
      {"round", "3.5", "4", {}},
      {"round", "-2.5", "-2", {}},
      {"frac", "-2.5", "-0.5", {}},
      {"exp", "1", "2.71828182845905", {}},
      {"exp", "-1000", "0", {}},
      {"intax", "4000", "15", {}},
      {"sqrt", "0", "0", {}},
      {"sqrt", "2", "1.4142135623731", {}},
      {"sqrt", "-1", nullptr, Message::kNegativeRoot},
      {"arcsin", "1", "1.5707963267949", {}},
      {"arcsin", "1.5", nullptr, Message::kArcSineDomain},
      {"arcsin", "-1.5", nullptr, Message::kArcSineDomain},
      {"arccos", "-1", "3.14159265358979", {}},
      {"arccos", "1.0000001", nullptr, Message::kArcCosineDomain},
      {"log2", "8", "3", {}},
      {"log10", "1000", "3", {}},
      {"ln", "1", "0", {}},
      {"ln", "0", nullptr, Message::kLogarithmDomain},
      {"log10", "-1", nullptr, Message::kLogarithmDomain},
      {"log2", "0", nullptr, Message::kLogarithmDomain},
      {"arcintax", "45", "5000", {}},
      {"arcintax", "0", nullptr, Message::kNoTaxPaid},
      {"s_circ", "1", "3.14159265358979", {}},
      {"s_circ", "0", nullptr, Message::kCircleRadius},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(ApplyFunction, TwoArgumentFunctions) {
  // In roundto, a negative digit count keeps places after the point: "1234.5678,-2" gives 1234.57,
  // while +2 rounds to hundreds, 1200. Only whole counts from -14 to 14 are accepted. In mod the
  // result takes the dividend's sign (-7 mod 3 is -1), and both numbers must be integers with a
  // positive divisor. For s_poly, "2,6" gives 6 * sqrt(3) = 10.3923048454133, the regular hexagon
  // of side 2. For s_ellip, 2,3 gives pi * 6.
  const CallCase cases[] = {
      {"power", "2,10", "1024", {}},
      {"power", "2,0.5", "1.4142135623731", {}},
      {"power", "0,0", "1", {}},
      {"power", "-2,3", "-8", {}},
      {"power", "2", nullptr, Message::kPowerArgument},
      {"power", "2,", nullptr, Message::kPowerArgument},
      {"logN", "2,8", "3", {}},
      {"logN", "10,100", "2", {}},
      {"logN", "8,1", "0", {}},
      {"logN", "1,8", nullptr, Message::kLogNDomain},
      {"logN", "0,2", nullptr, Message::kLogNDomain},
      {"logN", "2,0", nullptr, Message::kLogNDomain},
      {"logN", "2", nullptr, Message::kLogNArgument},
      {"roundto", "1234.5678,-2", "1234.57", {}},
      {"roundto", "1234.5678,2", "1200", {}},
      {"roundto", "2.5,0", "2", {}},
      {"roundto", "1,14", "0", {}},
      {"roundto", "1,-14", "1", {}},
      {"roundto", "1,15", nullptr, Message::kRoundToDigits},
      {"roundto", "1,-15", nullptr, Message::kRoundToDigits},
      {"roundto", "1,0.5", nullptr, Message::kRoundToDigits},
      {"roundto", "1", nullptr, Message::kRoundToDigits},
      {"mod", "7,3", "1", {}},
      {"mod", "-7,3", "-1", {}},
      {"mod", "0,5", "0", {}},
      {"mod", "7,-3", nullptr, Message::kModDomain},
      {"mod", "7,0", nullptr, Message::kModDomain},
      {"mod", "7.5,2", nullptr, Message::kModDomain},
      {"mod", "7,2.5", nullptr, Message::kModDomain},
      {"mod", "7", nullptr, Message::kModArgument},
      {"s_ellip", "2,3", "18.8495559215388", {}},
      {"s_ellip", "2,0", nullptr, Message::kEllipseDomain},
      {"s_ellip", "-2,3", nullptr, Message::kEllipseDomain},
      {"s_ellip", "2", nullptr, Message::kEllipseArgument},
      {"s_rect", "2,3", "6", {}},
      {"s_rect", "2,-3", nullptr, Message::kRectangleDomain},
      {"s_rect", "2", nullptr, Message::kRectangleArgument},
      {"s_poly", "1,4", "1", {}},
      {"s_poly", "2,6", "10.3923048454133", {}},
      {"s_poly", "1,2", nullptr, Message::kPolygon},
      {"s_poly", "1,3.5", nullptr, Message::kPolygon},
      {"s_poly", "0,5", nullptr, Message::kPolygon},
      {"s_poly", "1", nullptr, Message::kPolygon},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(ApplyFunction, MissingSecondArgumentSkipsTheDomainTest) {
  // logN(0) has a bad base as well, but the missing argument is the only message.
  function_calls::ExpectCall({"logN", "0", nullptr, Message::kLogNArgument});
  // Here 7.5 would also fail mod's integer test, yet only the missing-argument message is
  // reported.
  function_calls::ExpectCall({"mod", "7.5", nullptr, Message::kModArgument});
}

TEST(ApplyFunction, NameIsLowerCasedBeforeDispatch) {
  // Only "logN" has a capital in the table; its branch is reached through the lower-cased name.
  function_calls::ExpectCall({"logn", "2,8", "3", {}});
  // Names in any case reach the same branch, not just the single capitalised "logN".
  function_calls::ExpectCall({"SQRT", "4", "2", {}});
}

TEST(ApplyFunction, ArithmeticFaultsPropagate) {
  // Each call is expected to throw Fault out of Call instead of reporting a message. Examples are
  // an overflow from power(10,400) or exp(1000), a negative base with a fractional exponent, zero
  // to a negative power, and 1E400, which no double holds.
  const FaultCase cases[] = {
      {"power", "10,400"}, {"exp", "1000"},    {"power", "0,-1"},  {"power", "-8,0.333333333333333"},
      {"tan", "1E19"},     {"trunc", "1E19"},  {"round", "-1E19"}, {"mod", "1E19,3"},
      {"abs", "1E400"},    {"intax", "1E400"},
  };
  for (const FaultCase& c : cases) function_calls::ExpectFault(c);
}

}  // namespace
}  // namespace tarvelo
