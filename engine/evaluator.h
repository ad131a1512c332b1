#pragma once
// Evaluate: one expression text in, a value or a run of error messages out.
//
// Stages, in order: blanks removed; symbol names replaced by their number text; the text validated;
// unary signs marked ("~" for a unary minus, a unary plus dropped); conversion to postfix order with
// an operator stack ("#" marks the end and the bottom); the postfix list evaluated with a value
// stack of number texts, every intermediate result rounded to a double and written with
// FormatNumber before the next operator reads it.

#include <string>
#include <string_view>

namespace tarvelo {

class SymbolTable;
struct CharacterSets;

// Priority of an operator-stack entry, judged by its first character:
// "#" 0, "(" 1, "," 2, "+" "-" 3, "*" "/" 5, "~" 7, "^" "!" "%" 9, ")" 10, anything else -1.
int OperatorPriority(char c);

// Evaluates expression. On success writes value (a double) and returns true. On failure returns
// false, leaves value alone and leaves in errorText the messages reported (each closed by ";"),
// possibly none: an arithmetic fault fails the evaluation without a message. errorText is emptied
// on entry. Never throws, never crashes, whatever the text.
bool Evaluate(std::string_view expression, const SymbolTable& symbols, const CharacterSets& characters,
              double& value, std::string& errorText);

}  // namespace tarvelo
