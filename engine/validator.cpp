#include "engine/validator.h"

namespace tarvelo {

// Not built yet: accepts every non-empty text.
CharacterSets CharacterSets::Standard() {
  CharacterSets sets;
  for (char c : std::string_view("*+-/")) sets.OperatorChars.set(static_cast<unsigned char>(c));
  for (char c = '0'; c <= '9'; ++c) sets.DigitChars.set(static_cast<unsigned char>(c));
  return sets;
}
bool ValidateExpression(std::string_view text, std::string& errorText, const CharacterSets&) {
  errorText.clear();
  return !text.empty();
}

}  // namespace tarvelo
