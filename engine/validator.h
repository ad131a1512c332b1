#pragma once
// ValidateExpression: is a text (blanks removed, symbols replaced) a well-formed expression?
//
// Judges a copy of its own: "%" becomes "/(100)", "^" "*", "!" "*(1*1)", each known function name
// "(1)*" and the commas of its own call "*"; then judges characters, parentheses, first and last
// characters, operator neighbours and decimal points, in that order, a phase running only when
// nothing was reported before it. Within a phase the positions are visited from the first, every
// rule of the phase is applied at each, and the phase ends after the first position that reported;
// the parenthesis phase still checks the pairing afterwards. So a rejected text carries the one to
// three messages of a single position of a single phase.
//
// Function names: a name start ("A"-"Z", "a"-"z", "_") is held until the next "(", whatever stands
// between, and the held text is the candidate name: «a+sin(1)» tries «a+sin». A candidate with a
// character other than a name character reports "函数名有误" (once), an unknown one
// "无法识别的函数名！"; a known one whose "(" has no ")" or whose commas directly inside its own
// parentheses, plus one, differ from a declared count other than 0 reports "函数参数个数不符！".
// Each call counts its own commas, so «max(power(2,3),1)» is accepted.
//
// Runs in time linear in the text, with no recursion, however deep the nesting, and without building
// the working copy: each check reads it as it is written, so a huge text needs a few bits per open
// parenthesis beyond itself.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

class SubstitutedText;

// The two character sets the validator judges with, filled once when the engine starts.
struct CharacterSets {
  std::bitset<256> OperatorChars;  // "*", "+", "-", "/"
  std::bitset<256> DigitChars;     // "0" to "9"

  static CharacterSets Standard();
};

// Empties errorText, then appends the messages of every rule that fails (each closed by ";").
// Returns true exactly when nothing was reported; an empty text gives false with no message.
bool ValidateExpression(std::string_view text, std::string& errorText, const CharacterSets& characters);
// The same for the text that substituting symbols gives, read without being built.
bool ValidateExpression(const SubstitutedText& text, std::string& errorText, const CharacterSets& characters);

// The working copy that the checks after the function names judge: blanks removed, "%", "^" and
// "!" rewritten, every known function name replaced by "(1)*" and the commas of its own call by "*".
// Empties errorText. Gives nothing when the text is empty (no message) or when the function names
// reported (their messages in errorText). Exposed so that the rewriting can be seen on its own.
std::optional<std::string> ValidatorWorkingCopy(std::string_view text, std::string& errorText);

}  // namespace tarvelo
