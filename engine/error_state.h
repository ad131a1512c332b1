#pragma once
// The error report of one evaluation: a flag and a run of messages, each closed by ";".

#include <string>
#include <string_view>

#include "engine/messages.h"

namespace tarvelo {

// Evaluate and ValidateExpression keep flags of their own but append to the same caller's text.
class ErrorState {
 public:
  explicit ErrorState(std::string& text) : text_(&text) {}

  bool Flag() const { return flag_; }
  const std::string& Text() const { return *text_; }

 private:
  friend void ReportError(ErrorState& state, std::string_view message);
  bool flag_ = false;
  std::string* text_;
};

// Sets the flag and appends message + ";" to the text.
void ReportError(ErrorState& state, std::string_view message);
// The same for a message of the engine's catalogue.
inline void ReportError(ErrorState& state, Message message) { ReportError(state, Text(message)); }

}  // namespace tarvelo
