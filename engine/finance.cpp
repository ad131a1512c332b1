#include "engine/finance.h"

#include <cstddef>
#include <vector>

#include "engine/arguments.h"
#include "engine/arithmetic.h"
#include "engine/decimal_constants.h"
#include "engine/extended.h"

namespace tarvelo {

namespace {

constexpr Extended kAllowance = 3500;

struct Bracket {
  Extended upperTaxable;  // the taxable amount at the bracket's upper limit (included)
  Extended upperTax;      // the tax at that limit
  Extended rate;          // the extended value nearest to the decimal rate
  Extended deduction;     // the quick deduction
};

// The last bracket has no upper limit; its limits are never compared.
constexpr Bracket kBrackets[] = {
    {1500, 45, kThreeHundredths, 0},     {4500, 345, kOneTenth, 105},
    {9000, 1245, kTwoTenths, 555},       {35000, 7745, kOneQuarter, 1005},
    {55000, 13745, kThreeTenths, 2755},  {80000, 22495, kThirtyFiveHundredths, 5505},
    {0, 0, kFortyFiveHundredths, 13505},
};
constexpr std::size_t kLastBracket = sizeof(kBrackets) / sizeof(kBrackets[0]) - 1;

}  // namespace

double IncomeTax(double income) {
  const double taxable = StoreAsDouble(Subtract(income, kAllowance));
  if (taxable <= 0) return 0;
  std::size_t b = 0;
  while (b < kLastBracket && taxable > kBrackets[b].upperTaxable) ++b;
  return StoreAsDouble(Subtract(Multiply(taxable, kBrackets[b].rate), kBrackets[b].deduction));
}

double IncomeBeforeTax(double tax) {
  if (tax <= 0) return 0;
  std::size_t b = 0;
  while (b < kLastBracket && tax > kBrackets[b].upperTax) ++b;
  return StoreAsDouble(Add(Divide(Add(tax, kBrackets[b].deduction), kBrackets[b].rate), kAllowance));
}

bool MortgageRepayment(std::string_view argumentText, double& result, ErrorState& errors) {
  const std::vector<double> values = ReadArguments(argumentText);
  if (values.size() != 5) {
    ReportError(errors, Message::kBadMortgage);
    return false;
  }
  const Extended amount = values[0], rate = values[1], years = values[2], type = values[3], month = values[4];
  const Extended months = Multiply(12, years);
  const bool valid =
      amount > 0 && rate > 0 && years > 0 && IsIntegral(years) && month > 0 && month <= months && IsIntegral(month);
  if (!valid) {
    ReportError(errors, Message::kBadMortgage);
    return false;
  }
  const Extended monthlyRate = Divide(rate, 12);
  Extended payment;
  if (type == 1) {
    // Equal principal: the fixed share of the principal plus a month's interest on what is owed.
    const Extended owedShare = Subtract(1, Divide(Subtract(month, 1), months));
    payment = Add(Divide(amount, months), Divide(Multiply(Multiply(owedShare, amount), rate), 12));
  } else {
    // Equal instalments: the same payment every month.
    const Extended growth = RaiseToPower(Add(1, monthlyRate), months);
    payment = Divide(Multiply(Multiply(monthlyRate, amount), growth), Subtract(growth, 1));
  }
  result = StoreAsDouble(payment);
  return true;
}

}  // namespace tarvelo
