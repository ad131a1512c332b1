#include "engine/validator.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/characters.h"
#include "engine/error_state.h"
#include "engine/function_table.h"
#include "engine/reused_buffer.h"

namespace tarvelo {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool In(const std::bitset<256>& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// Blanks dropped; percent, power and factorial turned into plain arithmetic. None of the
// replacements brings in a character that another one rewrites, so one pass does all three.
void InitialCopy(std::string_view text, std::string& copy) {
  copy.clear();
  copy.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case ' ': break;
      case '%': copy += "/(100)"; break;
      case '^': copy += '*'; break;
      case '!': copy += "*(1*1)"; break;
      default: copy += c;
    }
  }
}

// The function-name phase. Rewriting never adds, removes or moves a parenthesis relative to the
// others, so the pairs and the commas directly inside each pair are found once, up front, on the
// initial copy; the scan then writes its output as it goes. A candidate is always the output's
// suffix from the held name start, so replacing it is a resize and an append, and the commas of a
// call that passed are all still ahead of the scan: they are turned into "*" when it reaches them.
// Writes the rewritten copy to out; false once a message was reported.
bool RewriteFunctionNames(const std::string& copy, ErrorState& state, std::string& out) {
  const std::size_t n = copy.size();
  // One link for each "(" and "," of the copy, in the order they stand (their marks), so that a
  // long text of other characters needs no memory here:
  // at a "(": the number of commas directly inside its pair, or kNone when no ")" closes it;
  // at a ",": the mark of the innermost "(" still open there, or kNone at the top level.
  thread_local std::vector<std::size_t> link;
  Reused(link).reserve(static_cast<std::size_t>(std::count(copy.begin(), copy.end(), '(')) +
               static_cast<std::size_t>(std::count(copy.begin(), copy.end(), ',')));
  thread_local std::vector<std::size_t> open;  // marks
  Reused(open);
  for (std::size_t i = 0; i < n; ++i) {
    switch (copy[i]) {
      case '(':
        open.push_back(link.size());
        link.push_back(0);
        break;
      case ')':
        if (!open.empty()) open.pop_back();  // a ")" with nothing open closes nothing
        break;
      case ',':
        if (!open.empty()) {
          link.push_back(open.back());
          ++link[open.back()];
        } else {
          link.push_back(kNone);
        }
        break;
      default: break;
    }
  }
  for (std::size_t p : open) link[p] = kNone;

  thread_local std::vector<bool> callOpened;  // at a "(" that a known function's name stood before
  Reused(callOpened).resize(link.size(), false);
  out.clear();
  out.reserve(n + n / 2);
  std::size_t held = kNone;  // position in out
  std::size_t marks = 0;     // the "(" and "," passed so far
  for (std::size_t i = 0; i < n; ++i) {
    char c = copy[i];
    const std::size_t mark = (c == '(' || c == ',') ? marks++ : kNone;
    if (c == ',' && link[mark] != kNone && callOpened[link[mark]]) c = '*';
    if (held == kNone && IsNameStart(c)) {
      held = out.size();
    } else if (held != kNone && c == '(') {
      const std::string_view candidate(out.data() + held, out.size() - held);
      for (char nameChar : candidate) {
        if (!IsNameCharacter(nameChar)) {
          ReportError(state, Message::kBadFunctionName);
          break;
        }
      }
      bool replace = false;
      if (!IsKnownFunction(candidate)) {
        ReportError(state, Message::kUnknownFunctionName);
      } else if (link[mark] == kNone) {
        ReportError(state, Message::kArgumentCount);
      } else {
        const int arity = FunctionArity(candidate);
        if (arity == 0 || (arity > 0 && static_cast<std::size_t>(arity) - 1 == link[mark])) {
          replace = true;
        } else {
          ReportError(state, Message::kArgumentCount);
        }
      }
      if (state.Flag()) return false;
      if (replace) {
        out.resize(held);
        out += "(1)*";
        callOpened[mark] = true;
      }
      held = kNone;
    }
    out.push_back(c);
  }
  return true;
}

// Any character outside digits, operators, "(", ")" and ".".
void CheckCharacters(std::string_view w, const CharacterSets& sets, ErrorState& state) {
  for (char c : w) {
    if (!In(sets.OperatorChars, c) && !In(sets.DigitChars, c) && c != '(' && c != ')' && c != '.') {
      ReportError(state, Message::kInvalidCharacter);
      return;
    }
  }
}

void CheckParentheses(std::string_view w, const CharacterSets& sets, ErrorState& state) {
  const std::size_t n = w.size();
  std::ptrdiff_t depth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = w[i];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth < 0) {
      ReportError(state, Message::kUnopenedParenthesis);
      break;
    }
    if (c == '(') {
      if (i > 0 && !In(sets.OperatorChars, w[i - 1]) && w[i - 1] != '(') {
        ReportError(state, Message::kParenthesisNeighbour);
      }
      if (i + 1 < n) {
        const char next = w[i + 1];
        if (!In(sets.DigitChars, next) && next != '(' && next != '+' && next != '-') {
          ReportError(state, Message::kParenthesisNeighbour);
        }
      }
    } else if (c == ')') {
      if (i > 0 && !In(sets.DigitChars, w[i - 1]) && w[i - 1] != ')') {
        ReportError(state, Message::kParenthesisNeighbour);
      }
      if (i + 1 < n && !In(sets.OperatorChars, w[i + 1]) && w[i + 1] != ')') {
        ReportError(state, Message::kParenthesisNeighbour);
      }
    }
    if (state.Flag()) break;
  }
  // Judged even after an early exit, on the depth counted so far: «2(3)» gets both messages.
  if (depth != 0) ReportError(state, Message::kUnpairedParentheses);
}

void CheckOperators(std::string_view w, const CharacterSets& sets, ErrorState& state) {
  const std::size_t n = w.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = w[i];
    const bool first = i == 0;
    const bool last = i + 1 == n;
    if (first && (c == '*' || c == '/')) ReportError(state, Message::kBadFirstCharacter);
    if (last && In(sets.OperatorChars, c)) ReportError(state, Message::kBadLastCharacter);
    if (!first && !last) {
      const char prev = w[i - 1];
      const char next = w[i + 1];
      const bool badNext = next == ')' || next == '*' || next == '.' || next == '/';
      // A sign may follow an operator or "(" (it is then unary); "*" and "/" may not.
      if ((c == '+' || c == '-') && (prev == '.' || badNext)) ReportError(state, Message::kOperatorNeighbour);
      if ((c == '*' || c == '/') && (In(sets.OperatorChars, prev) || prev == '(' || prev == '.' || badNext)) {
        ReportError(state, Message::kOperatorNeighbour);
      }
    }
    if (state.Flag()) return;
  }
}

// The previous point is kept across the whole copy, not per number: «1.5+2.5» passes.
void CheckDecimalPoints(std::string_view w, const CharacterSets& sets, ErrorState& state) {
  const std::size_t n = w.size();
  std::size_t previous = kNone;
  bool onlyDigitsSince = true;  // every character after the previous point is a digit
  for (std::size_t i = 0; i < n; ++i) {
    const char c = w[i];
    if (c == '.') {
      if (i == 0 || i + 1 == n) ReportError(state, Message::kPointAtEnd);
      if (previous != kNone) {
        if (previous + 1 == i) {
          ReportError(state, Message::kAdjacentPoints);
        } else if (onlyDigitsSince) {
          ReportError(state, Message::kTwoPointsInNumber);
        }
      }
      previous = i;
      onlyDigitsSince = true;
    } else if (!In(sets.DigitChars, c)) {
      onlyDigitsSince = false;
    }
    if (state.Flag()) return;
  }
}

}  // namespace

CharacterSets CharacterSets::Standard() {
  CharacterSets sets;
  for (char c : std::string_view("*+-/")) sets.OperatorChars.set(static_cast<unsigned char>(c));
  for (char c = '0'; c <= '9'; ++c) sets.DigitChars.set(static_cast<unsigned char>(c));
  return sets;
}

std::optional<std::string> ValidatorWorkingCopy(std::string_view text, std::string& errorText) {
  std::string copy;
  InitialCopy(text, copy);  // before errorText is emptied, in case text views it
  errorText.clear();
  if (copy.empty()) return std::nullopt;
  ErrorState state(errorText);
  std::string working;
  if (!RewriteFunctionNames(copy, state, working)) return std::nullopt;
  return working;
}

bool ValidateExpression(std::string_view text, std::string& errorText, const CharacterSets& characters) {
  thread_local std::string copy;
  thread_local std::string working;
  InitialCopy(text, Reused(copy));  // before errorText is emptied, in case text views it
  errorText.clear();
  if (copy.empty()) return false;
  ErrorState state(errorText);
  if (!RewriteFunctionNames(copy, state, Reused(working))) return false;
  const std::string_view w = working;
  CheckCharacters(w, characters, state);
  if (!state.Flag()) CheckParentheses(w, characters, state);
  if (!state.Flag()) CheckOperators(w, characters, state);
  if (!state.Flag()) CheckDecimalPoints(w, characters, state);
  return !state.Flag();
}

}  // namespace tarvelo
