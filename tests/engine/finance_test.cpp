#include "engine/finance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/error_state.h"
#include "engine/faults.h"
#include "tests/engine/function_call.h"

namespace tarvelo {
namespace {

using function_calls::CallCase;

TEST(Finance, ValuesAndMessages) {
  constexpr const char* kBadMortgage = "按揭还款参数输入有误！";
  const CallCase cases[] = {
      {"intax", "3500", "0", nullptr},
      {"intax", "-100", "0", nullptr},
      {"intax", "4000", "15", nullptr},
      {"intax", "5000", "45", nullptr},
      {"intax", "8000", "345", nullptr},
      {"intax", "12500", "1245", nullptr},
      {"intax", "38500", "7745", nullptr},
      {"intax", "58500", "13745", nullptr},
      {"intax", "83500", "22495", nullptr},
      {"intax", "103500", "31495", nullptr},
      {"intax", "10000", "745", nullptr},
      {"arcintax", "45", "5000", nullptr},
      {"arcintax", "345", "8000", nullptr},
      {"arcintax", "22495", "83500", nullptr},
      {"arcintax", "31495", "103500", nullptr},
      {"arcintax", "745", "10000", nullptr},
      {"arcintax", "0", nullptr, "未交个人所得税时无法反算工资！"},
      {"arcintax", "-5", nullptr, "未交个人所得税时无法反算工资！"},
      {"morrep", "1200000,0.06,10,1,1", "16000", nullptr},
      {"morrep", "1200000,0.06,10,1,2", "15950", nullptr},
      {"morrep", "1200000,0.06,10,1,120", "10050", nullptr},
      {"morrep", "1000000,0.05,20,0,1", "6599.55739216657", nullptr},
      {"morrep", "1000000,0.05,20,2,240", "6599.55739216657", nullptr},
      {"morrep", "1200000,0.06,10,1,121", nullptr, kBadMortgage},
      {"morrep", "1200000,0.06,10,1,0", nullptr, kBadMortgage},
      {"morrep", "1200000,0.06,10.5,1,1", nullptr, kBadMortgage},
      {"morrep", "1200000,0,10,1,1", nullptr, kBadMortgage},
      {"morrep", "1200000,0.06,10,1,1.5", nullptr, kBadMortgage},
      {"morrep", "0,0.06,10,1,1", nullptr, kBadMortgage},
      {"morrep", "1200000,0.06,0,1,1", nullptr, kBadMortgage},
      {"morrep", "1200000,0.06,10,1", nullptr, kBadMortgage},
      {"morrep", "1200000,0.06,10,1,1,1", nullptr, kBadMortgage},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(Finance, EqualInstalmentsAreTheSameEveryMonth) {
  std::string errorText;
  ErrorState errors(errorText);
  double first = 0;
  ASSERT_TRUE(MortgageRepayment("1000000,0.05,20,0,1", first, errors));
  for (int month = 2; month <= 240; ++month) {
    double payment = 0;
    ASSERT_TRUE(MortgageRepayment("1000000,0.05,20,0," + std::to_string(month), payment, errors));
    ASSERT_EQ(payment, first) << "month " << month;
  }
  EXPECT_FALSE(errors.Flag());
}

TEST(Finance, IncomeBeforeTaxReversesIncomeTax) {
  // Across every bracket and its limits: tax and back gives the income up to rounding.
  for (double income = 3500.5; income < 200000; income = income * 1.07 + 13) {
    SCOPED_TRACE(income);
    const double tax = IncomeTax(income);
    ASSERT_GT(tax, 0);
    EXPECT_NEAR(IncomeBeforeTax(tax), income, income * 1e-12);
  }
  EXPECT_EQ(IncomeBeforeTax(0), 0);
}

TEST(Finance, OverflowingMortgagePowerIsAFault) {
  std::string errorText;
  ErrorState errors(errorText);
  double result = 0;
  EXPECT_THROW(MortgageRepayment("1000,1E300,100,0,1", result, errors), Fault);
}

}  // namespace
}  // namespace tarvelo
