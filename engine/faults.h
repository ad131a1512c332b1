#pragma once
// The arithmetic faults: the conditions that abandon an operation in progress.
//
// They carry no message of the calculator's own; what() is the platform's wording, which the
// window's general error report shows if a fault ever escapes a handler.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvelo {

// Base of the family: catch this to turn any fault into a failed evaluation.
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A result is undefined (0/0, square root or logarithm of a negative number, a non-integral power
// of a negative base), or a value outside the 64-bit integer range is converted to an integer.
class InvalidOperationFault : public Fault {
 public:
  InvalidOperationFault() : Fault("Invalid floating point operation") {}
};

// A finite non-zero number divided by zero inside a computation, or the logarithm of zero.
class DivisionByZeroFault : public Fault {
 public:
  DivisionByZeroFault() : Fault("Floating point division by zero") {}
};

// A result beyond the extended range, or beyond the double range when stored as a double.
class OverflowFault : public Fault {
 public:
  OverflowFault() : Fault("Floating point overflow") {}
};

// ParseNumber was given a text that is not a number. The message quotes at most the first 64 bytes.
class ConversionFault : public Fault {
 public:
  explicit ConversionFault(std::string_view text) : Fault(Message(text)) {}

 private:
  static std::string Message(std::string_view text) {
    std::string message(1, '\'');
    message.append(text.substr(0, 64));
    message.append("' is not a valid floating point value");
    return message;
  }
};

}  // namespace tarvelo
