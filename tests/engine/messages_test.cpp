#include "engine/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace tarvelo {
namespace {

// Each message as the user reads it, byte for byte: full-width "！" and "，" where the calculator
// has them, an ASCII "!" elsewhere, a blank before the "!" in some of the list functions' texts.
TEST(Messages, TextsAreTheCalculatorsOwn) {
  struct Case {
    Message message;
    std::string_view text;
  };
  const Case cases[] = {
      {Message::kDivisionByZero, "除数不能为零!"},
      {Message::kBadFactorial, "阶乘计算只能为整数，范围1至150!"},
      {Message::kUnknownFunction, "无法识别的函数！"},
      {Message::kBadFunctionArgument, "函数参数出错!"},
      {Message::kInvalidEntry, "表达式有无效字符"},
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
      {Message::kNotATriangle, "三边不能构成一个三角形 !"},
      {Message::kFlatTriangle, "三边不能构成一个三角形!"},
      {Message::kBadPlanePoints, "平面两点坐标有误 !"},
      {Message::kBadSpacePoints, "空间两点坐标有误 !"},
      {Message::kBadDistance, "参数输入有误 !"},
      {Message::kBadGeometricSeries, "等比数列参数输入有误，公比不能为1 !"},
      {Message::kBadArithmeticSeries, "等差数列参数输入有误 !"},
      {Message::kBadMortgage, "按揭还款参数输入有误！"},
  };
  ASSERT_EQ(std::size(cases), kMessageCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text(c.message), c.text);
  }
}

// An error text is read back message by message (the fuzz targets do), so no two may share a text,
// and none may hold the ";" that closes each one.
TEST(Messages, TextsAreDistinctAndHoldNoSeparator) {
  std::set<std::string_view> seen;
  for (const MessageEntry& entry : kMessages) {
    SCOPED_TRACE(entry.text);
    EXPECT_TRUE(seen.insert(entry.text).second);
    EXPECT_EQ(entry.text.find(';'), std::string_view::npos);
  }
}

}  // namespace
}  // namespace tarvelo
