#pragma once
// The engine's messages: every text an evaluation can report, named once.
//
// The texts are the calculator's own and are shown to the user byte for byte (some full-width
// punctuation, some ASCII, some with a blank before the "!"): edit one only to change what the user
// reads. The engine reports them by name, and the tests and fuzz targets read them from here.

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvelo {

enum class Message {
  // The evaluator.
  kDivisionByZero,
  kBadFactorial,
  kUnknownFunction,
  kBadFunctionArgument,
  kInvalidEntry,
  // The validator.
  kBadFunctionName,
  kUnknownFunctionName,
  kArgumentCount,
  kInvalidCharacter,
  kUnopenedParenthesis,
  kParenthesisNeighbour,
  kUnpairedParentheses,
  kBadFirstCharacter,
  kBadLastCharacter,
  kOperatorNeighbour,
  kPointAtEnd,
  kAdjacentPoints,
  kTwoPointsInNumber,
  // The single-value functions.
  kPowerArgument,
  kNegativeRoot,
  kArcSineDomain,
  kArcCosineDomain,
  kLogarithmDomain,
  kLogNArgument,
  kLogNDomain,
  kRoundToDigits,
  kModArgument,
  kModDomain,
  kNoTaxPaid,
  kCircleRadius,
  kEllipseArgument,
  kEllipseDomain,
  kRectangleArgument,
  kRectangleDomain,
  kPolygon,
  // The list functions.
  kNotATriangle,
  kFlatTriangle,
  kBadPlanePoints,
  kBadSpacePoints,
  kBadDistance,
  kBadGeometricSeries,
  kBadArithmeticSeries,
  // The finance functions.
  kBadMortgage,
};

inline constexpr std::size_t kMessageCount = static_cast<std::size_t>(Message::kBadMortgage) + 1;

struct MessageEntry {
  Message message;
  std::string_view text;
};

// Every message with its text, in the order of the enum.
inline constexpr std::array<MessageEntry, kMessageCount> kMessages = {{
    // The evaluator.
    {Message::kDivisionByZero, "除数不能为零!"},
    {Message::kBadFactorial, "阶乘计算只能为整数，范围1至150!"},
    {Message::kUnknownFunction, "无法识别的函数！"},
    {Message::kBadFunctionArgument, "函数参数出错!"},
    {Message::kInvalidEntry, "表达式有无效字符"},
    // The validator.
    {Message::kBadFunctionName, "函数名有误"},
    {Message::kUnknownFunctionName, "无法识别的函数名！"},
    {Message::kArgumentCount, "函数参数个数不符！"},
    {Message::kInvalidCharacter, "表达式中有无效字符"},
    {Message::kUnopenedParenthesis, "表达式中括弧有误！"},
    {Message::kParenthesisNeighbour, "表达式中括弧前后有误！"},
    {Message::kUnpairedParentheses, "表达式中括弧配对有误！"},
    {Message::kBadFirstCharacter, "表达式中首字符有误！"},
    {Message::kBadLastCharacter, "表达式中尾字符有误！"},
    {Message::kOperatorNeighbour, "表达式中运算符前后有误！"},
    {Message::kPointAtEnd, "表达式中小数点出现在首尾！"},
    {Message::kAdjacentPoints, "表达式中小数点相邻有误！"},
    {Message::kTwoPointsInNumber, "表达式中小数点有误！"},
    // The single-value functions.
    {Message::kPowerArgument, "函数参数有误!"},
    {Message::kNegativeRoot, "根号内必须为正数!"},
    {Message::kArcSineDomain, "反正弦函数值必须在-1到1之间!"},
    {Message::kArcCosineDomain, "反余弦函数值必须在-1到1之间!"},
    {Message::kLogarithmDomain, "对数函数值必须大于0!"},
    {Message::kLogNArgument, "对数函数值有误!"},
    {Message::kLogNDomain, "对数函数值与底数必须大于0，且底数不能等于1!"},
    {Message::kRoundToDigits, "数据约位数有误!"},
    {Message::kModArgument, "输入数据有误!"},
    {Message::kModDomain, "求余必须为正整数!"},
    {Message::kNoTaxPaid, "未交个人所得税时无法反算工资！"},
    {Message::kCircleRadius, "圆半径必须为正数！"},
    {Message::kEllipseArgument, "椭圆参数有误！"},
    {Message::kEllipseDomain, "椭圆长短半轴值必须为正数！"},
    {Message::kRectangleArgument, "矩形长宽有误！"},
    {Message::kRectangleDomain, "矩形长宽必须为正数！"},
    {Message::kPolygon, "正多边形参数有误！"},
    // The list functions.
    {Message::kNotATriangle, "三边不能构成一个三角形 !"},
    {Message::kFlatTriangle, "三边不能构成一个三角形!"},
    {Message::kBadPlanePoints, "平面两点坐标有误 !"},
    {Message::kBadSpacePoints, "空间两点坐标有误 !"},
    {Message::kBadDistance, "参数输入有误 !"},
    {Message::kBadGeometricSeries, "等比数列参数输入有误，公比不能为1 !"},
    {Message::kBadArithmeticSeries, "等差数列参数输入有误 !"},
    // The finance functions.
    {Message::kBadMortgage, "按揭还款参数输入有误！"},
}};

constexpr bool ListedInEnumOrder() {
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    if (static_cast<std::size_t>(kMessages[i].message) != i) return false;
  }
  return true;
}
static_assert(ListedInEnumOrder(), "kMessages must list every message once, in the order of the enum");

constexpr std::string_view Text(Message message) { return kMessages[static_cast<std::size_t>(message)].text; }

}  // namespace tarvelo
