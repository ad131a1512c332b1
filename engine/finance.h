#pragma once
// The finance functions: monthly income tax, its reverse, and mortgage repayment.
//
// Amounts are per month. Everything is computed in extended precision and rounded to a double;
// arithmetic faults propagate.

#include <string_view>

#include "engine/error_state.h"

namespace tarvelo {

// intax: the monthly income tax on income: 3500 is free, the rest is taxed by seven brackets
// (3 % up to 1500, then 10, 20, 25, 30, 35 and 45 % above 80000, each with its quick deduction).
// 0 for an income of 3500 or less. Never reports.
double IncomeTax(double income);

// arcintax: the monthly income before tax from which tax results, the bracket found by the tax at
// each bracket's upper limit (45, 345, 1245, 7745, 13745, 22495). 0 for a tax of 0 or less.
// Never reports.
double IncomeBeforeTax(double tax);

// morrep(amount, yearly rate, years, type, month): the repayment due in that month. Type 1 is equal
// principal (the payment falls month by month); any other type is equal instalments (the same
// payment every month). A count other than 5, an amount, rate, term or month not above 0, a term
// or month that is not a whole number, or a month past the term reports "按揭还款参数输入有误！".
// Returns true when it stored a result.
bool MortgageRepayment(std::string_view argumentText, double& result, ErrorState& errors);

}  // namespace tarvelo
