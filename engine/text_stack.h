#pragma once
// A list of texts: the postfix list that ConvertToPostfix gives and EvaluatePostfix reads
// (evaluator.h), the two stages that tests see on their own.

#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

class TextStack {
 public:
  // Appends text as the new top.
  void Push(std::string text) { items_.push_back(std::move(text)); }
  // The entries, bottom first.
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace tarvelo
