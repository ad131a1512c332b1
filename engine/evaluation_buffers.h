#pragma once
// The working buffers of one evaluation, kept from one call to the next so that a short request
// allocates next to nothing. The Engine owns one set and lends it to each call: two engines share
// nothing, and one set serves one call at a time. Each buffer is emptied when a call borrows it and
// given back when a huge text grew it (reused_buffer.h), so the set holds no state between calls.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

// The validator's stacks, a few bits or bytes per open parenthesis.
struct ValidatorBuffers {
  // A known function's call, open in the function-name phase.
  struct OpenCall {
    std::uint8_t commas;  // directly inside, counted up to 255
    std::uint8_t arity;   // declared, 0 for any number
  };
  std::vector<bool> nameParens;     // function-name phase: per open "(", whether a known call opened it
  std::vector<OpenCall> nameCalls;  // function-name phase: per open known call
  std::vector<bool> workingCalls;   // working copy: per open "(", whether it is a replaced call's
};

// The evaluator's stacks: the value stack's texts and where each starts, the operators waiting and
// the function names waiting with them.
struct EvaluatorBuffers {
  std::string valueText;
  std::vector<std::size_t> valueStarts;
  std::string operators;
  std::string names;
};

struct EvaluationBuffers {
  ValidatorBuffers validator;
  EvaluatorBuffers evaluator;
};

}  // namespace tarvelo
