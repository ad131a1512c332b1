#pragma once
// ValidateExpression: is a text (blanks removed, symbols replaced) a well-formed expression?
//
// Works on a copy of its own: "%" becomes "/(100)", "^" "*", "!" "*(1*1)", each known function name
// "(1)*" and the commas of its own call "*"; then judges characters, parentheses, first and last
// characters, operator neighbours and decimal points, in that order, a phase running only when
// nothing was reported before it. Runs in time linear in the text.

#include <bitset>
#include <string>
#include <string_view>

namespace tarvelo {

// The two character sets the validator judges with, filled once when the engine starts.
struct CharacterSets {
  std::bitset<256> OperatorChars;  // "*", "+", "-", "/"
  std::bitset<256> DigitChars;     // "0" to "9"

  static CharacterSets Standard();
};

// Empties errorText, then appends the messages of every rule that fails (each closed by ";").
// Returns true exactly when nothing was reported; an empty text gives false with no message.
bool ValidateExpression(std::string_view text, std::string& errorText, const CharacterSets& characters);

}  // namespace tarvelo
