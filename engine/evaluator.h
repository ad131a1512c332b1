#pragma once
// Evaluate: one expression text in, a value or a run of error messages out.
//
// Stages, in order: blanks removed; symbol names replaced by their number text; the text validated;
// unary signs marked ("~" for a unary minus, a unary plus dropped); conversion to postfix order with
// an operator stack ("#" marks the end and the bottom); the postfix list evaluated with a value
// stack of number texts, every intermediate result rounded to a double and written with
// FormatNumber before the next operator reads it.
//
// Every stage runs in time linear in its text, without recursion, whatever the nesting. The stages
// read the text as the one before would give it rather than building each one's text: the symbols
// are replaced, the signs marked and the postfix list evaluated entry by entry as the text is read,
// so that a huge expression needs, beyond itself, about a byte per operator waiting on the stack
// and the value stack's texts.
//
// The working buffers are the caller's, reused from one call to the next (the Engine keeps them),
// and given back at the end of a call that a huge text grew, so that nothing of it is held afterwards.

#include <string>
#include <string_view>

#include "engine/error_state.h"
#include "engine/evaluation_buffers.h"
#include "engine/text_stack.h"

namespace tarvelo {

class SymbolTable;
struct CharacterSets;

// Priority of an operator-stack entry, judged by its first character:
// "#" 0, "(" 1, "," 2, "+" "-" 3, "*" "/" 5, "~" 7, "^" "!" "%" 9, ")" 10, anything else -1.
int OperatorPriority(char c);

// Evaluates expression. On success writes value (a double) and returns true. On failure returns
// false, leaves value alone and leaves in errorText the messages reported (each closed by ";"),
// possibly none: an arithmetic fault fails the evaluation without a message. errorText is emptied
// on entry. Never throws, never crashes, whatever the text. Works in buffers, which the caller keeps
// for the next call.
bool Evaluate(std::string_view expression, const SymbolTable& symbols, const CharacterSets& characters, double& value,
              std::string& errorText, EvaluationBuffers& buffers);
// The same with buffers of its own, for this call alone.
bool Evaluate(std::string_view expression, const SymbolTable& symbols, const CharacterSets& characters, double& value,
              std::string& errorText);

// The three inner stages of Evaluate, open to tests; they accept any text, validated or not.

// Marks unary signs in place. A "-" or "+" is unary when it is the first character or follows one
// of "(", "*", "+", ",", "-", "/", "^" as the text stood before marking (so both signs of "--3" are
// unary, only the second of "2--3"); a unary minus becomes "~" and a unary plus is deleted.
void MarkSigns(std::string& text);

// Converts a marked text to postfix order, appending to postfix; the closing "#" is implied after
// the last character (a "#" inside the text ends the conversion there). Returns false when the text
// breaks the shape that conversion relies on: a ")" with no "(" open, which would take away the "#"
// at the bottom of the operator stack.
bool ConvertToPostfix(std::string_view text, TextStack& postfix);

// Evaluates a postfix list with a value stack of number texts, stopping after the first entry that
// reports. On success writes value and returns true; otherwise returns false with the messages in
// errors, and an arithmetic fault (or an empty value stack at the end) fails without a message.
// Never throws a fault.
bool EvaluatePostfix(const TextStack& postfix, ErrorState& errors, double& value);

}  // namespace tarvelo
