#include "engine/arithmetic.h"
#include <stdexcept>

namespace tarvelo {

// Not built yet.
Extended CheckResult(Extended r) { return r; }
Extended Add(Extended a, Extended b) { return a + b; }
Extended Subtract(Extended a, Extended b) { return a - b; }
Extended Multiply(Extended a, Extended b) { return a * b; }
Extended Divide(Extended a, Extended b) { return a / b; }
double StoreAsDouble(Extended x) { return static_cast<double>(x); }
Extended IntegerPart(Extended) { throw std::logic_error("not built yet"); }
Extended FractionPart(Extended) { throw std::logic_error("not built yet"); }
std::int64_t TruncateToInteger(Extended) { throw std::logic_error("not built yet"); }
std::int64_t RoundToInteger(Extended) { throw std::logic_error("not built yet"); }
Extended IntegerPower(Extended, std::int32_t) { throw std::logic_error("not built yet"); }
Extended RaiseToPower(Extended, Extended) { throw std::logic_error("not built yet"); }
double RoundToDigits(double, int) { throw std::logic_error("not built yet"); }

}  // namespace tarvelo
