#include "engine/list_functions.h"

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/arithmetic.h"
#include "engine/elementary.h"
#include "engine/extended.h"
#include "engine/faults.h"
#include "engine/number_text.h"

namespace tarvelo {

namespace {

constexpr std::string_view kNotATriangle = "三边不能构成一个三角形 !";
constexpr std::string_view kFlatTriangle = "三边不能构成一个三角形!";
constexpr std::string_view kBadPlanePoints = "平面两点坐标有误 !";
constexpr std::string_view kBadSpacePoints = "空间两点坐标有误 !";
constexpr std::string_view kBadDistance = "参数输入有误 !";
constexpr std::string_view kBadGeometricSeries = "等比数列参数输入有误，公比不能为1 !";
constexpr std::string_view kBadArithmeticSeries = "等差数列参数输入有误 !";

// The preparation every routine shares: one double per argument, 0 where a field is empty or
// does not convert.
std::vector<double> ReadValues(std::string_view text) {
  const int count = CountArguments(text);
  std::vector<double> values(static_cast<std::size_t>(count), 0.0);
  ParseArguments(text, values, count - 1);  // a field that does not convert just leaves zeros
  return values;
}

Extended Square(Extended v) { return RaiseToPower(v, 2); }

bool IsIntegral(Extended v) { return FractionPart(v) == 0; }

// The sides of a triangle: all positive and each shorter than the other two together.
bool IsTriangle(Extended a, Extended b, Extended c) {
  return Add(a, b) > c && Add(b, c) > a && Add(a, c) > b && a > 0 && b > 0 && c > 0;
}

bool Store(double& result, Extended value) {
  result = StoreAsDouble(value);
  return true;
}

bool Reject(ErrorState& errors, std::string_view message) {
  ReportError(errors, message);
  return false;
}

}  // namespace

int CountArguments(std::string_view text) {
  std::size_t commas = 0;
  for (char c : text) commas += c == ',' ? 1 : 0;
  // An argument text long enough to overflow an int cannot exist in memory as an expression; the
  // clamp only keeps the count well defined.
  constexpr std::size_t kMostCommas = 0x7ffffffe;
  return static_cast<int>(commas < kMostCommas ? commas : kMostCommas) + 1;
}

bool ParseArguments(std::string_view text, std::vector<double>& values, int lastIndex) {
  if (lastIndex < 0) return true;
  std::size_t wanted = static_cast<std::size_t>(lastIndex) + 1;
  if (wanted > values.size()) wanted = values.size();
  std::string field;
  std::size_t pos = 0;
  for (std::size_t index = 0; index < wanted; ++index) {
    // Field index + 1, blanks removed; pos ends just past its comma (or at the end of the text).
    field.clear();
    for (; pos < text.size() && text[pos] != ','; ++pos) {
      if (text[pos] != ' ') field.push_back(text[pos]);
    }
    const bool hadComma = pos < text.size();
    if (hadComma) ++pos;
    if (field.empty()) return true;
    Extended value;
    try {
      value = ParseNumber(field);
    } catch (const ConversionFault&) {
      return false;
    }
    values[index] = StoreAsDouble(value);
    if (!hadComma) return true;  // the text has no further field
  }
  return true;
}

bool Maximum(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadValues(text);
  double m = values.front();
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (!(m > values[i])) m = values[i];
  }
  result = m;
  return true;
}

bool Minimum(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadValues(text);
  double m = values.front();
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (!(m < values[i])) m = values[i];
  }
  result = m;
  return true;
}

namespace {

// The running sum of the values, rounded to a double after every addition.
double RunningSum(const std::vector<double>& values) {
  double s = values.front();
  for (std::size_t i = 1; i < values.size(); ++i) s = StoreAsDouble(Add(s, values[i]));
  return s;
}

}  // namespace

bool Sum(std::string_view text, double& result, ErrorState&) {
  return Store(result, RunningSum(ReadValues(text)));
}

bool Average(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadValues(text);
  const Extended count = static_cast<std::uint64_t>(values.size());
  return Store(result, Divide(RunningSum(values), count));
}

bool StandardDeviation(std::string_view text, double& result, ErrorState&) {
  const std::vector<double> values = ReadValues(text);
  const Extended count = static_cast<std::uint64_t>(values.size());
  double s = 0;
  for (double v : values) s = StoreAsDouble(Add(s, v));
  const double mean = StoreAsDouble(Divide(s, count));
  double q = 0;
  for (double v : values) q = StoreAsDouble(Add(q, Square(Subtract(v, mean))));
  return Store(result, SquareRoot(Divide(q, Subtract(count, 1))));
}

bool TriangleCosine(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 3 || !IsTriangle(v[0], v[1], v[2])) return Reject(errors, kNotATriangle);
  const Extended a = v[0], b = v[1], c = v[2];
  const double g =
      StoreAsDouble(Divide(Subtract(Add(Square(a), Square(b)), Square(c)), Multiply(Multiply(2, a), b)));
  // Sides that pass the inequality can still be so flat that the cosine rounds to ±1.
  if (g >= 1 || g <= -1) return Reject(errors, kFlatTriangle);
  result = g;
  return true;
}

bool TriangleArea(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 3 || !IsTriangle(v[0], v[1], v[2])) return Reject(errors, kNotATriangle);
  const Extended a = v[0], b = v[1], c = v[2];
  const Extended p = StoreAsDouble(Multiply(Add(Add(a, b), c), 0.5));
  const Extended product = Multiply(Multiply(Multiply(Subtract(p, a), p), Subtract(p, b)), Subtract(p, c));
  return Store(result, SquareRoot(product));
}

bool PlaneDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 4) return Reject(errors, kBadPlanePoints);
  const Extended dx = Subtract(v[0], v[2]);
  const Extended dy = Subtract(v[1], v[3]);
  return Store(result, SquareRoot(Add(Square(dx), Square(dy))));
}

bool SpaceDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 6) return Reject(errors, kBadSpacePoints);
  const Extended dx = Subtract(v[0], v[3]);
  const Extended dy = Subtract(v[1], v[4]);
  const Extended dz = Subtract(v[2], v[5]);
  return Store(result, SquareRoot(Add(Add(Square(dx), Square(dy)), Square(dz))));
}

bool PointLineDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 5) return Reject(errors, kBadDistance);
  const Extended x0 = v[0], y0 = v[1], a = v[2], b = v[3], c = v[4];
  const Extended numerator = Add(Add(Multiply(x0, a), Multiply(y0, b)), c).Abs();
  const Extended norm = SquareRoot(Add(Square(a), Square(b)));
  return Store(result, Divide(numerator, norm));
}

bool PointPlaneDistance(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 7) return Reject(errors, kBadDistance);
  const Extended x0 = v[0], y0 = v[1], z0 = v[2], a = v[3], b = v[4], c = v[5], d = v[6];
  const Extended numerator =
      Add(Add(Add(Multiply(x0, a), Multiply(y0, b)), Multiply(z0, c)), d).Abs();
  const Extended norm = SquareRoot(Add(Add(Square(a), Square(b)), Square(c)));
  return Store(result, Divide(numerator, norm));
}

bool GeometricSeriesSum(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 3) return Reject(errors, kBadGeometricSeries);
  const Extended a1 = v[0], q = v[1], n = v[2];
  if (q == 1 || !(n > 0) || !IsIntegral(n)) return Reject(errors, kBadGeometricSeries);
  return Store(result, Divide(Multiply(Subtract(1, RaiseToPower(q, n)), a1), Subtract(1, q)));
}

bool ArithmeticSeriesSum(std::string_view text, double& result, ErrorState& errors) {
  const std::vector<double> v = ReadValues(text);
  if (v.size() != 3) return Reject(errors, kBadArithmeticSeries);
  const Extended a1 = v[0], d = v[1], n = v[2];
  if (!(n > 0) || !IsIntegral(n)) return Reject(errors, kBadArithmeticSeries);
  return Store(result, Add(Multiply(n, a1), Divide(Multiply(Multiply(Subtract(n, 1), n), d), 2)));
}

}  // namespace tarvelo
