#pragma once
// The built-in functions that read their whole argument list: statistics, triangles, distances, series.
//
// Each routine takes the argument text of one call ("3,4,5"), the result slot (0 on entry) and the
// evaluation's ErrorState. It reads the arguments with ReadArguments (arguments.h: one double per
// argument, empty fields included, a field that does not convert leaving it and the rest at 0), then either stores its value, rounded to a double, in result and returns true, or reports its
// message and returns false. Callers decide by the error flag alone. Arithmetic faults propagate.

#include <string_view>

#include "engine/error_state.h"

namespace tarvelo {

// Statistics over any number of arguments; they never report.
// max / min: the last of the equal extremes wins, scanning in order.
bool Maximum(std::string_view text, double& result, ErrorState& errors);
bool Minimum(std::string_view text, double& result, ErrorState& errors);
// sum: the running sum rounded to a double after every addition.
bool Sum(std::string_view text, double& result, ErrorState& errors);
// avg: that sum divided by the count.
bool Average(std::string_view text, double& result, ErrorState& errors);
// stddev: the sample standard deviation, running sums rounded to doubles. One argument divides
// 0 by 0 (InvalidOperationFault).
bool StandardDeviation(std::string_view text, double& result, ErrorState& errors);

// costh(a, b, c): cosine of the angle opposite c. Sides that fail the triangle inequality report
// "三边不能构成一个三角形 !"; a cosine that rounds to ±1 (a very flat triangle) reports
// "三边不能构成一个三角形!" (no blank).
bool TriangleCosine(std::string_view text, double& result, ErrorState& errors);
// s_tria(a, b, c): area by Heron's formula; the first message of costh on bad sides.
bool TriangleArea(std::string_view text, double& result, ErrorState& errors);

// pdisplanes(x1, y1, x2, y2): distance of two points in the plane; "平面两点坐标有误 !".
bool PlaneDistance(std::string_view text, double& result, ErrorState& errors);
// pdisspace(x1, y1, z1, x2, y2, z2): distance of two points in space; "空间两点坐标有误 !".
bool SpaceDistance(std::string_view text, double& result, ErrorState& errors);
// p_line(x0, y0, A, B, C): distance of a point from A·x + B·y + C = 0; "参数输入有误 !".
// A = B = 0 divides by zero (a fault).
bool PointLineDistance(std::string_view text, double& result, ErrorState& errors);
// p_planes(x0, y0, z0, A, B, C, D): distance of a point from A·x + B·y + C·z + D = 0;
// "参数输入有误 !". A = B = C = 0 divides by zero (a fault).
bool PointPlaneDistance(std::string_view text, double& result, ErrorState& errors);

// sqn(a1, q, n): sum of the first n terms of a geometric series; q = 1, n not a positive whole
// number report "等比数列参数输入有误，公比不能为1 !".
bool GeometricSeriesSum(std::string_view text, double& result, ErrorState& errors);
// sn(a1, d, n): sum of the first n terms of an arithmetic series; n not a positive whole number
// reports "等差数列参数输入有误 !".
bool ArithmeticSeriesSum(std::string_view text, double& result, ErrorState& errors);

}  // namespace tarvelo
