/*
 * Tests the tax and mortgage built-ins, mostly through the function-call table helper, which
 * formats a result as number text or expects exactly one reported message. The remaining tests
 * call MortgageRepayment, IncomeTax and IncomeBeforeTax directly. They check that one repayment
 * method gives the same payment every month, that IncomeBeforeTax undoes IncomeTax across the
 * brackets, and that an overflowing power throws Fault instead of reporting.
 */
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
  // The values trace through the brackets. 4000 gives (4000 - 3500) * 3% = 15, and 8000 gives 45 +
  // 3000 * 10% = 345. For morrep "1200000,0.06,10,1,1", the first month is 1200000 / 120 = 10000
  // plus 1200000 * 0.06 / 12 = 6000, which is 16000. The second month charges interest on 1190000,
  // 5950, which gives 15950. Month 121 lies past the 120 months, and a field count other than
  // five, a zero or fractional field, or a zero rate reports kBadMortgage.
  const CallCase cases[] = {
      {"intax", "3500", "0", {}},
      {"intax", "-100", "0", {}},
      {"intax", "4000", "15", {}},
      {"intax", "5000", "45", {}},
      {"intax", "8000", "345", {}},
      {"intax", "12500", "1245", {}},
      {"intax", "38500", "7745", {}},
      {"intax", "58500", "13745", {}},
      {"intax", "83500", "22495", {}},
      {"intax", "103500", "31495", {}},
      {"intax", "10000", "745", {}},
      {"arcintax", "45", "5000", {}},
      {"arcintax", "345", "8000", {}},
      {"arcintax", "22495", "83500", {}},
      {"arcintax", "31495", "103500", {}},
      {"arcintax", "745", "10000", {}},
      {"arcintax", "0", nullptr, Message::kNoTaxPaid},
      {"arcintax", "-5", nullptr, Message::kNoTaxPaid},
      {"morrep", "1200000,0.06,10,1,1", "16000", {}},
      {"morrep", "1200000,0.06,10,1,2", "15950", {}},
      {"morrep", "1200000,0.06,10,1,120", "10050", {}},
      {"morrep", "1000000,0.05,20,0,1", "6599.55739216657", {}},
      {"morrep", "1000000,0.05,20,2,240", "6599.55739216657", {}},
      {"morrep", "1200000,0.06,10,1,121", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0.06,10,1,0", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0.06,10.5,1,1", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0,10,1,1", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0.06,10,1,1.5", nullptr, Message::kBadMortgage},
      {"morrep", "0,0.06,10,1,1", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0.06,0,1,1", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0.06,10,1", nullptr, Message::kBadMortgage},
      {"morrep", "1200000,0.06,10,1,1,1", nullptr, Message::kBadMortgage},
  };
  for (const CallCase& c : cases) function_calls::ExpectCall(c);
}

TEST(Finance, EqualInstalmentsAreTheSameEveryMonth) {
  std::string errorText;
  ErrorState errors(errorText);
  double first = 0;
  // Method 0 at 5% over 20 years is expected to give the same 6599.55739216657 in each of its 240
  // months.
  ASSERT_TRUE(MortgageRepayment("1000000,0.05,20,0,1", first, errors));
  for (int month = 2; month <= 240; ++month) {
    double payment = 0;
    ASSERT_TRUE(MortgageRepayment("1000000,0.05,20,0," + std::to_string(month), payment, errors));
    // The comparison is exact, so a payment that differs only by rounding in some month fails
    // here.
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
    // The tolerance is relative, 1e-12 of the income, so it scales with the bracket.
    EXPECT_NEAR(IncomeBeforeTax(tax), income, income * 1e-12);
  }
  // Called directly, IncomeBeforeTax(0) returns 0. Through the dispatch, arcintax of 0 reports
  // kNoTaxPaid instead.
  EXPECT_EQ(IncomeBeforeTax(0), 0);
}

TEST(Finance, OverflowingMortgagePowerIsAFault) {
  std::string errorText;
  ErrorState errors(errorText);
  double result = 0;
  // A rate of 1E300 is expected to throw Fault rather than make the call return false with a
  // message.
  EXPECT_THROW(MortgageRepayment("1000,1E300,100,0,1", result, errors), Fault);
}

}  // namespace
}  // namespace tarvelo
