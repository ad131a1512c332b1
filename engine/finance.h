#pragma once
// The finance functions: monthly income tax, its reverse, and mortgage repayment.

namespace tarvelo {

}  // namespace tarvelo
