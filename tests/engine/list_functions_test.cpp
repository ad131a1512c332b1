#include "engine/list_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/arguments.h"
#include "engine/error_state.h"
#include "engine/faults.h"
#include "tests/engine/function_call.h"

namespace tarvelo {
namespace {

using function_calls::Call;
using function_calls::CallCase;
using function_calls::FaultCase;

TEST(ParseArguments, FillsUntilAnEmptyFieldOrABadNumber) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"1,2,3", true, {1, 2, 3}},
      {"1,,3", true, {1, 0, 0}},
      {"1,x,3", false, {1, 0, 0}},
      {" 4 , 5 ,6", true, {4, 5, 6}},
      {"1,2", true, {1, 2, 0}},
      {"1,2,3,4", true, {1, 2, 3}},  // fields past the last index are not read
      {",2,3", true, {0, 0, 0}},
      {"0.1,-1.5E-7,1E300", true, {0.1, -1.5E-7, 1E300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<double> values(3, 0.0);
    EXPECT_EQ(ParseArguments(c.text, values, 2), c.ok);
    EXPECT_EQ(values, c.values);
  }
}

TEST(ParseArguments, ValuesAreRoundedToDoubles) {
  std::vector<double> values(2, 0.0);
  ASSERT_TRUE(ParseArguments("0.1,1E-400", values, 1));
  EXPECT_EQ(values[0], 0.1);  // the double nearest, not the extended 0.1 narrowed twice
  EXPECT_EQ(values[1], 0.0);
  // A number the double cannot hold is a fault of storing it, not a failed conversion.
  EXPECT_THROW(ParseArguments("1,1E400", values, 1), OverflowFault);
}

TEST(CountArguments, CountsEveryComma) {
  EXPECT_EQ(CountArguments("5"), 1);
  EXPECT_EQ(CountArguments(""), 1);
  EXPECT_EQ(CountArguments("1,,3"), 3);
  EXPECT_EQ(CountArguments(",,"), 3);
}

TEST(ListFunctions, ValuesAndMessages) {
  constexpr const char* kNotATriangle = "三边不能构成一个三角形 !";
  constexpr const char* kBadSeries = "等比数列参数输入有误，公比不能为1 !";
  constexpr const char* kBadArithmetic = "等差数列参数输入有误 !";
  const CallCase cases[] = {
      {"max", "3,1,2", "3", nullptr},
      {"max", "-5", "-5", nullptr},
      {"max", "-5,,-7", "0", nullptr},  // the empty field and all after it read as 0
      {"min", "3,1,2", "1", nullptr},
      {"min", "4,-1E300,2", "-1E300", nullptr},
      {"sum", "1,2,3", "6", nullptr},
      {"sum", "0.1,0.2", "0.3", nullptr},
      {"sum", "1E16,1,1", "1E16", nullptr},  // each partial sum rounded to a double loses the 1
      {"avg", "1,2,3,4", "2.5", nullptr},
      {"stddev", "2,4,4,4,5,5,7,9", "2.1380899352994", nullptr},
      {"stddev", "1,1,1", "0", nullptr},
      {"costh", "3,4,5", "0", nullptr},
      {"costh", "1,1,1", "0.5", nullptr},
      {"costh", "1,2,3", nullptr, kNotATriangle},
      {"costh", "0,1,1", nullptr, kNotATriangle},
      {"costh", "1,1,0.000000001", nullptr, "三边不能构成一个三角形!"},
      {"costh", "3,4", nullptr, kNotATriangle},
      {"s_tria", "3,4,5", "6", nullptr},
      {"s_tria", "1,1,2", nullptr, kNotATriangle},
      {"s_tria", "2,-1,2", nullptr, kNotATriangle},
      {"pdisplanes", "0,0,3,4", "5", nullptr},
      {"pdisplanes", "0,0,3", nullptr, "平面两点坐标有误 !"},
      {"pdisspace", "0,0,0,1,2,2", "3", nullptr},
      {"pdisspace", "0,0,0,1,2", nullptr, "空间两点坐标有误 !"},
      {"p_line", "0,0,3,4,10", "2", nullptr},
      {"p_line", "1,1,3,4,-10", "0.6", nullptr},
      {"p_line", "0,0,3,4", nullptr, "参数输入有误 !"},
      {"p_planes", "0,0,0,1,2,2,9", "3", nullptr},
      {"p_planes", "1,1,1,0,0,1,0", "1", nullptr},
      {"p_planes", "1,1,1,0,0,1", nullptr, "参数输入有误 !"},
      {"sqn", "1,2,10", "1023", nullptr},
      {"sqn", "2,0.5,3", "3.5", nullptr},
      {"sqn", "1,-1,3", "1", nullptr},
      {"sqn", "1,1,5", nullptr, kBadSeries},
      {"sqn", "1,2,0", nullptr, kBadSeries},
      {"sqn", "1,2,2.5", nullptr, kBadSeries},
      {"sqn", "1,2", nullptr, kBadSeries},
      {"sn", "1,1,100", "5050", nullptr},
      {"sn", "5,-2,3", "9", nullptr},
      {"sn", "1,1,0", nullptr, kBadArithmetic},
      {"sn", "1,1,2.5", nullptr, kBadArithmetic},
      {"sn", "1,1", nullptr, kBadArithmetic},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(ListFunctions, ArithmeticFaultsPropagate) {
  const FaultCase cases[] = {
      {"stddev", "5"},           {"p_line", "0,0,0,0,1"},  {"p_planes", "1,1,1,0,0,0,2"},
      {"sum", "1E308,1E308"},    {"sqn", "1,10,400"},      {"max", "1,1E400"},
  };
  for (const FaultCase& c : cases) function_calls::ExpectFault(c);
}

TEST(ListFunctions, ReadLongArgumentLists) {
  constexpr int kCount = 250000;
  std::string text;
  for (int i = 1; i <= kCount; ++i) text += std::to_string(i % 7) + ",";
  text += "-1";
  std::string errorText;
  ErrorState errors(errorText);
  double result = 0;
  Sum(text, result, errors);
  // (0+1+...+6) for every full run of seven, then the tail 1..(kCount % 7), then -1.
  const long long sevens = kCount / 7, tail = kCount % 7;
  EXPECT_EQ(result, static_cast<double>(sevens * 21 + tail * (tail + 1) / 2 - 1));
  Maximum(text, result, errors);
  EXPECT_EQ(result, 6);
  Minimum(text, result, errors);
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(errors.Flag());
}

}  // namespace
}  // namespace tarvelo
