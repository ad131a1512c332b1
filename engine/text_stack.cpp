/*
 * A last-in-first-out list of texts: Push adds a new top, Pop moves the top out, and Peek reads it
 * without removing it.
 */
#include "engine/text_stack.h"

#include <utility>

namespace tarvelo {

void TextStack::Push(std::string text) { items_.push_back(std::move(text)); }

bool TextStack::Pop(std::string& text) {
  // On an empty stack the output is cleared and false is returned, so the caller never keeps an
  // old text.
  if (items_.empty()) {
    text.clear();
    return false;
  }
  text = std::move(items_.back());
  items_.pop_back();
  return true;
}

const std::string& TextStack::Peek() const {
  // A static empty string lets Peek return a reference that stays valid when there is no top
  // entry.
  static const std::string kEmpty;
  return items_.empty() ? kEmpty : items_.back();
}

}  // namespace tarvelo
