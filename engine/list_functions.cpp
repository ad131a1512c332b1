/*
 * Holds the routines that take the whole argument text, read every value as a double with
 * ReadArguments, and compute in extended precision. Max, min, sum, avg and stddev never report.
 * The geometry and series routines check the count and the domain first: on failure they report a
 * Message and return false, otherwise they store a double and return true. The function table
 * wraps each routine and ignores the boolean, so ReportError is what marks the failure.
 */
#include "engine/list_functions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/arguments.h"
#include "engine/arithmetic.h"
#include "engine/elementary.h"
#include "engine/extended.h"

namespace tarvelo {

namespace {

// Squares through RaiseToPower with exponent 2, as every routine here does.
Extended Square(Extended v) { return RaiseToPower(v, 2); }

// The sides of a triangle: all positive and each shorter than the other two together.
bool IsTriangle(Extended a, Extended b, Extended c) {
  // The inequalities are strict, so a flat triple is rejected. For example, (1, 2, 3) fails
  // because 1 + 2 > 3 is false.
  return Add(a, b) > c && Add(b, c) > a && Add(a, c) > b && a > 0 && b > 0 && c > 0;
}

bool Store(double& result, Extended value) {
  result = StoreAsDouble(value);
  return true;
}

bool Reject(ErrorState& errors, Message message) {
  ReportError(errors, message);
  return false;
}

}  // namespace

bool Maximum(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadArguments(text);
  double m = values.front();
  for (std::size_t i = 1; i < values.size(); ++i) {
    // m is replaced unless it is strictly greater, so of two equal values the later wins. For
    // example, max(0, -0) gives -0.
    if (!(m > values[i])) m = values[i];
  }
  result = m;
  return true;
}

bool Minimum(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadArguments(text);
  double m = values.front();
  for (std::size_t i = 1; i < values.size(); ++i) {
    // This mirrors Maximum: m is replaced unless it is strictly smaller.
    if (!(m < values[i])) m = values[i];
  }
  result = m;
  return true;
}

namespace {

// The running sum of the values, rounded to a double after every addition.
double RunningSum(const std::vector<double>& values) {
  double s = values.front();
  // The sum is rounded to a double after every step, so the order of the values can change the
  // last bits.
  for (std::size_t i = 1; i < values.size(); ++i) s = StoreAsDouble(Add(s, values[i]));
  return s;
}

}  // namespace

bool Sum(std::string_view text, double& result, ErrorState&) { return Store(result, RunningSum(ReadArguments(text))); }

bool Average(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadArguments(text);
  // Converting the count through uint64_t uses the integer constructor, which is exact.
  const Extended count = static_cast<std::uint64_t>(values.size());
  return Store(result, Divide(RunningSum(values), count));
}

bool StandardDeviation(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadArguments(text);
  const Extended count = static_cast<std::uint64_t>(values.size());
  double s = 0;
  // The sum is recomputed from 0 in the same order and with the same rounding, and the mean is
  // rounded to a double before the deviations are taken.
  for (double v : values) s = StoreAsDouble(Add(s, v));
  const double mean = StoreAsDouble(Divide(s, count));
  double q = 0;
  for (double v : values) q = StoreAsDouble(Add(q, Square(Subtract(v, mean))));
  // Dividing by count − 1 gives the sample deviation. With a single value, both q and count − 1
  // are 0.
  return Store(result, SquareRoot(Divide(q, Subtract(count, 1))));
}

bool TriangleCosine(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 3 || !IsTriangle(v[0], v[1], v[2])) return Reject(errors, Message::kNotATriangle);
  const Extended a = v[0], b = v[1], c = v[2];
  // This is the law of cosines for the angle opposite c: (a² + b² − c²)/(2ab). For example, (3, 4,
  // 5) gives (9 + 16 − 25)/24 = 0.
  const double g = StoreAsDouble(Divide(Subtract(Add(Square(a), Square(b)), Square(c)), Multiply(Multiply(2, a), b)));
  // Sides that pass the inequality can still be so flat that the cosine rounds to ±1.
  if (g >= 1 || g <= -1) return Reject(errors, Message::kFlatTriangle);
  result = g;
  return true;
}

bool TriangleArea(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 3 || !IsTriangle(v[0], v[1], v[2])) return Reject(errors, Message::kNotATriangle);
  const Extended a = v[0], b = v[1], c = v[2];
  // Heron's formula needs the semi-perimeter p, which is rounded to a double first. For example,
  // (3, 4, 5) gives p = 6, a product of 3·6·2·1 = 36, and an area of 6.
  const Extended p = StoreAsDouble(Multiply(Add(Add(a, b), c), 0.5));
  const Extended product = Multiply(Multiply(Multiply(Subtract(p, a), p), Subtract(p, b)), Subtract(p, c));
  return Store(result, SquareRoot(product));
}

bool PlaneDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 4) return Reject(errors, Message::kBadPlanePoints);
  // This is the distance between (v0, v1) and (v2, v3). For example, (0, 0, 3, 4) gives 5.
  const Extended dx = Subtract(v[0], v[2]);
  const Extended dy = Subtract(v[1], v[3]);
  return Store(result, SquareRoot(Add(Square(dx), Square(dy))));
}

bool SpaceDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 6) return Reject(errors, Message::kBadSpacePoints);
  // This is the distance between (v0, v1, v2) and (v3, v4, v5).
  const Extended dx = Subtract(v[0], v[3]);
  const Extended dy = Subtract(v[1], v[4]);
  const Extended dz = Subtract(v[2], v[5]);
  return Store(result, SquareRoot(Add(Add(Square(dx), Square(dy)), Square(dz))));
}

bool PointLineDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 5) return Reject(errors, Message::kBadDistance);
  const Extended x0 = v[0], y0 = v[1], a = v[2], b = v[3], c = v[4];
  // This is the distance from the point (x0, y0) to the line ax + by + c = 0, as |a·x0 + b·y0 + c|
  // / √(a² + b²).
  const Extended numerator = Add(Add(Multiply(x0, a), Multiply(y0, b)), c).Abs();
  const Extended norm = SquareRoot(Add(Square(a), Square(b)));
  return Store(result, Divide(numerator, norm));
}

bool PointPlaneDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 7) return Reject(errors, Message::kBadDistance);
  const Extended x0 = v[0], y0 = v[1], z0 = v[2], a = v[3], b = v[4], c = v[5], d = v[6];
  // This is the distance from the point (x0, y0, z0) to the plane ax + by + cz + d = 0.
  const Extended numerator = Add(Add(Add(Multiply(x0, a), Multiply(y0, b)), Multiply(z0, c)), d).Abs();
  const Extended norm = SquareRoot(Add(Add(Square(a), Square(b)), Square(c)));
  return Store(result, Divide(numerator, norm));
}

bool GeometricSeriesSum(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 3) return Reject(errors, Message::kBadGeometricSeries);
  const Extended a1 = v[0], q = v[1], n = v[2];
  // q = 1 is rejected because 1 − q would be the divisor, and n must be a positive whole number.
  // For example, sqn(1, 2, 3) gives (1 − 8)·1/(1 − 2) = 7.
  if (q == 1 || !(n > 0) || !IsIntegral(n)) return Reject(errors, Message::kBadGeometricSeries);
  return Store(result, Divide(Multiply(Subtract(1, RaiseToPower(q, n)), a1), Subtract(1, q)));
}

bool ArithmeticSeriesSum(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadArguments(text);
  if (v.size() != 3) return Reject(errors, Message::kBadArithmeticSeries);
  const Extended a1 = v[0], d = v[1], n = v[2];
  if (!(n > 0) || !IsIntegral(n)) return Reject(errors, Message::kBadArithmeticSeries);
  // The sum is n·a1 + (n − 1)·n·d/2. For example, sn(1, 1, 4) gives 4 + 12/2 = 10.
  return Store(result, Add(Multiply(n, a1), Divide(Multiply(Multiply(Subtract(n, 1), n), d), 2)));
}

}  // namespace tarvelo
