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
  const CallCase cases[] = {
      {"abs", "-3", "3", nullptr},
      {"abs", "2.5", "2.5", nullptr},
      {"sin", "0", "0", nullptr},
      {"cos", "0", "1", nullptr},
      {"sin", "1E20", "0", nullptr},
      {"cos", "-1E20", "0", nullptr},
      {"tan", "0", "0", nullptr},
      {"tan", "1", "1.5574077246549", nullptr},
      {"arctan", "1", "0.785398163397448", nullptr},
      {"degrad", "180", "3.14159265358979", nullptr},
      {"raddeg", "1", "57.2957795130824", nullptr},  // 57.2957795130823 with the full pi
      {"int", "-2.5", "-2", nullptr},
      {"int", "1E30", "1E30", nullptr},
      {"trunc", "-2.5", "-2", nullptr},
      {"round", "2.5", "2", nullptr},
      {"round", "3.5", "4", nullptr},
      {"round", "-2.5", "-2", nullptr},
      {"frac", "-2.5", "-0.5", nullptr},
      {"exp", "1", "2.71828182845905", nullptr},
      {"exp", "-1000", "0", nullptr},
      {"intax", "4000", "15", nullptr},
      {"sqrt", "0", "0", nullptr},
      {"sqrt", "2", "1.4142135623731", nullptr},
      {"sqrt", "-1", nullptr, "根号内必须为正数!"},
      {"arcsin", "1", "1.5707963267949", nullptr},
      {"arcsin", "1.5", nullptr, "反正弦函数值必须在-1到1之间!"},
      {"arcsin", "-1.5", nullptr, "反正弦函数值必须在-1到1之间!"},
      {"arccos", "-1", "3.14159265358979", nullptr},
      {"arccos", "1.0000001", nullptr, "反余弦函数值必须在-1到1之间!"},
      {"log2", "8", "3", nullptr},
      {"log10", "1000", "3", nullptr},
      {"ln", "1", "0", nullptr},
      {"ln", "0", nullptr, "对数函数值必须大于0!"},
      {"log10", "-1", nullptr, "对数函数值必须大于0!"},
      {"log2", "0", nullptr, "对数函数值必须大于0!"},
      {"arcintax", "45", "5000", nullptr},
      {"arcintax", "0", nullptr, "未交个人所得税时无法反算工资！"},
      {"s_circ", "1", "3.14159265358979", nullptr},
      {"s_circ", "0", nullptr, "圆半径必须为正数！"},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(ApplyFunction, TwoArgumentFunctions) {
  const CallCase cases[] = {
      {"power", "2,10", "1024", nullptr},
      {"power", "2,0.5", "1.4142135623731", nullptr},
      {"power", "0,0", "1", nullptr},
      {"power", "-2,3", "-8", nullptr},
      {"power", "2", nullptr, "函数参数有误!"},
      {"power", "2,", nullptr, "函数参数有误!"},
      {"logN", "2,8", "3", nullptr},
      {"logN", "10,100", "2", nullptr},
      {"logN", "8,1", "0", nullptr},
      {"logN", "1,8", nullptr, "对数函数值与底数必须大于0，且底数不能等于1!"},
      {"logN", "0,2", nullptr, "对数函数值与底数必须大于0，且底数不能等于1!"},
      {"logN", "2,0", nullptr, "对数函数值与底数必须大于0，且底数不能等于1!"},
      {"logN", "2", nullptr, "对数函数值有误!"},
      {"roundto", "1234.5678,-2", "1234.57", nullptr},
      {"roundto", "1234.5678,2", "1200", nullptr},
      {"roundto", "2.5,0", "2", nullptr},
      {"roundto", "1,14", "0", nullptr},
      {"roundto", "1,-14", "1", nullptr},
      {"roundto", "1,15", nullptr, "数据约位数有误!"},
      {"roundto", "1,-15", nullptr, "数据约位数有误!"},
      {"roundto", "1,0.5", nullptr, "数据约位数有误!"},
      {"roundto", "1", nullptr, "数据约位数有误!"},
      {"mod", "7,3", "1", nullptr},
      {"mod", "-7,3", "-1", nullptr},
      {"mod", "0,5", "0", nullptr},
      {"mod", "7,-3", nullptr, "求余必须为正整数!"},
      {"mod", "7,0", nullptr, "求余必须为正整数!"},
      {"mod", "7.5,2", nullptr, "求余必须为正整数!"},
      {"mod", "7,2.5", nullptr, "求余必须为正整数!"},
      {"mod", "7", nullptr, "输入数据有误!"},
      {"s_ellip", "2,3", "18.8495559215388", nullptr},
      {"s_ellip", "2,0", nullptr, "椭圆长短半轴值必须为正数！"},
      {"s_ellip", "-2,3", nullptr, "椭圆长短半轴值必须为正数！"},
      {"s_ellip", "2", nullptr, "椭圆参数有误！"},
      {"s_rect", "2,3", "6", nullptr},
      {"s_rect", "2,-3", nullptr, "矩形长宽必须为正数！"},
      {"s_rect", "2", nullptr, "矩形长宽有误！"},
      {"s_poly", "1,4", "1", nullptr},
      {"s_poly", "2,6", "10.3923048454133", nullptr},
      {"s_poly", "1,2", nullptr, "正多边形参数有误！"},
      {"s_poly", "1,3.5", nullptr, "正多边形参数有误！"},
      {"s_poly", "0,5", nullptr, "正多边形参数有误！"},
      {"s_poly", "1", nullptr, "正多边形参数有误！"},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(ApplyFunction, MissingSecondArgumentSkipsTheDomainTest) {
  // logN(0) has a bad base as well, but the missing argument is the only message.
  function_calls::ExpectCall({"logN", "0", nullptr, "对数函数值有误!"});
  function_calls::ExpectCall({"mod", "7.5", nullptr, "输入数据有误!"});
}

TEST(ApplyFunction, NameIsLowerCasedBeforeDispatch) {
  // Only "logN" has a capital in the table; its branch is reached through the lower-cased name.
  function_calls::ExpectCall({"logn", "2,8", "3", nullptr});
  function_calls::ExpectCall({"SQRT", "4", "2", nullptr});
}

TEST(ApplyFunction, ArithmeticFaultsPropagate) {
  const FaultCase cases[] = {
      {"power", "10,400"},  {"exp", "1000"},    {"power", "0,-1"},     {"power", "-8,0.333333333333333"},
      {"tan", "1E19"},      {"trunc", "1E19"},  {"round", "-1E19"},    {"mod", "1E19,3"},
      {"abs", "1E400"},     {"intax", "1E400"},
  };
  for (const FaultCase& c : cases) function_calls::ExpectFault(c);
}

}  // namespace
}  // namespace tarvelo
