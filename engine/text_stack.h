#pragma once
// A stack of texts: the operator stack and the postfix list of an evaluation.
// After every Push and Pop, Top() is the number of entries minus 1.

#include <cstddef>
#include <string>
#include <vector>

namespace tarvelo {

class TextStack {
 public:
  // Appends text as the new top.
  void Push(std::string text);
  // Takes the top into text and removes it; false (and text emptied) when the stack is empty.
  bool Pop(std::string& text);
  // The top text, or the empty text when the stack is empty. The stack is not changed.
  const std::string& Peek() const;

  // Index of the top entry; -1 when empty.
  int Top() const { return static_cast<int>(items_.size()) - 1; }
  bool Empty() const { return items_.empty(); }
  // The entries, bottom first (the postfix list is read by index from 0 to Top()).
  const std::vector<std::string>& Items() const { return items_; }

  // Room for count entries, so that filling the stack does not reallocate on the way.
  void Reserve(std::size_t count) { items_.reserve(count); }

 private:
  std::vector<std::string> items_;
};

}  // namespace tarvelo
