#pragma once
// One built-in function applied as the evaluator applies it, for the function tests' tables.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/arguments.h"
#include "engine/error_state.h"
#include "engine/faults.h"
#include "engine/functions.h"
#include "engine/messages.h"
#include "engine/number_text.h"

namespace tarvelo::function_calls {

// What the evaluator would make of one call: the pushed number text, or the reported messages.
struct Outcome {
  bool reported;
  std::string text;
};

inline Outcome Call(std::string_view name, std::string_view arguments) {
  double result = 0;
  std::string errorText;
  ErrorState errors(errorText);
  ApplyFunction(name, ParseNumber(GetArgument(arguments, 1)), arguments, result, errors);
  if (errors.Flag()) return {true, errorText};
  return {false, FormatNumber(result)};
}

struct CallCase {
  const char* name;
  const char* arguments;
  const char* value;               // the number text, or nullptr when the call reports
  std::optional<Message> message;  // the one message reported
};

inline void ExpectCall(const CallCase& c) {
  SCOPED_TRACE(std::string(c.name) + "(" + c.arguments + ")");
  const Outcome outcome = Call(c.name, c.arguments);
  if (c.value != nullptr) {
    EXPECT_FALSE(outcome.reported) << outcome.text;
    EXPECT_EQ(outcome.text, c.value);
  } else {
    EXPECT_TRUE(outcome.reported);
    EXPECT_EQ(outcome.text, std::string(Text(*c.message)) + ";");
  }
}

// Calls that must end in an arithmetic fault, which the evaluator turns into a silent failure.
struct FaultCase {
  const char* name;
  const char* arguments;
};

inline void ExpectFault(const FaultCase& c) {
  SCOPED_TRACE(std::string(c.name) + "(" + c.arguments + ")");
  EXPECT_THROW(Call(c.name, c.arguments), Fault);
}

}  // namespace tarvelo::function_calls
