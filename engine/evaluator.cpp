#include "engine/evaluator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/arguments.h"
#include "engine/arithmetic.h"
#include "engine/characters.h"
#include "engine/decimal_constants.h"
#include "engine/extended.h"
#include "engine/faults.h"
#include "engine/function_table.h"
#include "engine/functions.h"
#include "engine/number_text.h"
#include "engine/reused_buffer.h"
#include "engine/symbols.h"
#include "engine/validator.h"

namespace tarvelo {

namespace {

// After one of these (or at the start) a sign has no left operand.
bool PrecedesUnarySign(char c) {
  switch (c) {
    case '(':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case '^': return true;
    default: return false;
  }
}

// Sign marking one character at a time, as MarkSigns does it to a whole text.
class SignMarker {
 public:
  // Gives in marked the character that c becomes; false when c is a unary plus, which is dropped.
  bool Mark(char c, char& marked) {
    const bool unary = (c == '-' || c == '+') && (first_ || PrecedesUnarySign(before_));
    first_ = false;
    before_ = c;  // judged as the text stood before marking
    marked = unary ? '~' : c;
    return !(unary && c == '+');
  }
  // Takes note of a character known not to be a sign.
  void Pass(char c) {
    first_ = false;
    before_ = c;
  }

 private:
  bool first_ = true;
  char before_ = '\0';
};

// The value stack. Its entries are number texts and argument lists ("1,2.5,-3"); the "," operator
// joins the two top entries into one. All entries live in one buffer, each closed by ",", so joining
// is forgetting where the upper entry starts: the "," that closed the lower one now separates the
// two, and a long argument list is never copied while it grows.
class ValueStack {
 public:
  ValueStack(std::string& buffer, std::vector<std::size_t>& starts) : buffer_(buffer), starts_(starts) {}

  std::size_t Count() const { return starts_.size(); }

  // Entry k from the bottom; valid until the stack next changes.
  std::string_view Entry(std::size_t k) const {
    const std::size_t end = (k + 1 < starts_.size() ? starts_[k + 1] : buffer_.size()) - 1;
    return std::string_view(buffer_).substr(starts_[k], end - starts_[k]);
  }
  std::string_view Top() const { return Entry(starts_.size() - 1); }

  void Push(std::string_view text) {
    Begin();
    Append(text);
    End();
  }
  // A new top entry given in parts.
  void Begin() { starts_.push_back(buffer_.size()); }
  void Append(std::string_view part) {
    // Room for the closing "," too, so that a huge number is not moved to a buffer twice its size.
    buffer_.reserve(buffer_.size() + part.size() + 1);
    buffer_.append(part);
  }
  void End() { buffer_.push_back(','); }

  void Drop() {
    buffer_.resize(starts_.back());
    starts_.pop_back();
  }
  // The two top entries become lower + "," + upper.
  void JoinTopTwo() { starts_.pop_back(); }

 private:
  std::string& buffer_;
  std::vector<std::size_t>& starts_;
};

Extended Compute(char op, Extended left, Extended right) {
  switch (op) {
    case '+': return Add(left, right);
    case '-': return Subtract(left, right);
    case '*': return Multiply(left, right);
    case '/': return Divide(left, right);
    default: return RaiseToPower(left, right);
  }
}

// One entry of the postfix list. Faults propagate to EvaluatePostfix's guard.
void Apply(std::string_view entry, ValueStack& values, ErrorState& errors) {
  const char first = entry.empty() ? '\0' : entry.front();
  if (IsDigit(first) || first == '.') {
    values.Push(entry);
    return;
  }
  switch (first) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^': {
      // A missing operand ends the entry quietly; one already taken is lost.
      if (values.Count() < 2) {
        if (values.Count() == 1) values.Drop();
        return;
      }
      const Extended right = ParseNumber(values.Top());
      const Extended left = ParseNumber(values.Entry(values.Count() - 2));
      double result = 0;
      if (first == '/' && right == 0) {
        ReportError(errors, Message::kDivisionByZero);  // the evaluation stops after this entry
      } else {
        result = StoreAsDouble(Compute(first, left, right));
      }
      values.Drop();
      values.Drop();
      values.Push(FormatNumber(result));
      return;
    }
    case '%': {
      if (values.Count() == 0) return;
      const double result = StoreAsDouble(Multiply(ParseNumber(values.Top()), kOneHundredth));
      values.Drop();
      values.Push(FormatNumber(result));
      return;
    }
    case '!': {
      if (values.Count() == 0) return;
      const Extended x = ParseNumber(values.Top());
      values.Drop();
      if (FractionPart(x) != 0 || x > 150 || x < 1) {
        ReportError(errors, Message::kBadFactorial);
        return;
      }
      // Rounded to a double at every step: 150! comes out one unit above the exact value's text.
      double accumulator = 1;
      for (std::int64_t i = TruncateToInteger(x); i >= 1; --i) {
        accumulator = StoreAsDouble(Multiply(i, accumulator));
      }
      values.Push(FormatNumber(accumulator));
      return;
    }
    case '~': {
      if (values.Count() == 0) return;
      // Formatted straight from the extended value, never rounded to a double first.
      const Extended x = ParseNumber(values.Top());
      values.Drop();
      values.Push(FormatNumber(-x));
      return;
    }
    case ',': {
      if (values.Count() >= 2) {
        values.JoinTopTwo();
      } else if (values.Count() == 1) {
        values.Drop();  // the right text was taken before the left one was found missing: it is lost
      }
      return;
    }
    default: break;
  }
  if (!IsNameStart(first)) {
    ReportError(errors, Message::kInvalidEntry);
    return;
  }
  // A function name: its argument list is the top entry.
  if (!IsKnownFunction(entry) || values.Count() == 0) {
    ReportError(errors, Message::kUnknownFunction);
    return;
  }
  const std::string_view arguments = values.Top();
  const std::string firstArgument = GetArgument(arguments, 1);
  if (firstArgument.empty()) {
    values.Drop();
    ReportError(errors, Message::kBadFunctionArgument);
    return;
  }
  const Extended x = ParseNumber(firstArgument);
  double result = 0;
  ApplyFunction(entry, x, arguments, result, errors);
  values.Drop();
  if (!errors.Flag()) values.Push(FormatNumber(result));
}

}  // namespace

int OperatorPriority(char c) {
  switch (c) {
    case '#': return 0;
    case '(': return 1;
    case ',': return 2;
    case '+':
    case '-': return 3;
    case '*':
    case '/': return 5;
    case '~': return 7;
    case '^':
    case '!':
    case '%': return 9;
    case ')': return 10;
    default: return -1;
  }
}

void MarkSigns(std::string& text) {
  SignMarker marker;
  std::size_t out = 0;
  for (const char c : text) {
    char marked;
    if (marker.Mark(c, marked)) text[out++] = marked;
  }
  text.resize(out);
}

namespace {

// The conversion to postfix order, fed the marked text a piece at a time; each postfix entry goes to
// the output as soon as it is known, so the list itself never needs to be kept. The operator stack
// holds one byte per entry (its first character: "#", an operator, "(" or the first letter of a
// function name) and the names' texts one after another, each closed by "\0".
//
// Output has BeginNumber(), NumberPart(text), EndNumber(), Operator(c) and Name(text).
template <class Output>
class PostfixConverter {
 public:
  // With markSigns the text is marked on the way in, as MarkSigns would mark it.
  PostfixConverter(Output& output, std::string& operators, std::string& names, bool markSigns)
      : output_(output), operators_(operators), names_(names), markSigns_(markSigns) {
    operators_.push_back('#');
  }

  enum class State { kConverting, kEnded, kBroken };
  State Progress() const { return state_; }

  // Converts the next piece of the text; false once the conversion has ended or broken.
  bool Feed(std::string_view piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
      char c = piece[i];
      if (markSigns_ && !marker_.Mark(c, c)) continue;  // a unary plus is dropped
      if (nameOpen_ && IsNameCharacter(c)) {
        names_.push_back(c);
        continue;
      }
      if (IsDigit(c) || c == '.') {
        // A number read in one go (a "." ends a pending name and starts a number).
        if (nameOpen_) CloseName();
        std::size_t end = i + 1;
        while (end < piece.size() && (IsDigit(piece[end]) || piece[end] == '.')) ++end;
        if (markSigns_) marker_.Pass(piece[end - 1]);
        if (!numberOpen_) {
          output_.BeginNumber();
          numberOpen_ = true;
        }
        output_.NumberPart(piece.substr(i, end - i));
        i = end - 1;
        continue;
      }
      if (!Step(c)) return false;
    }
    return true;
  }

  // The implied "#" after the last character.
  void Finish() {
    if (state_ == State::kConverting) Step('#');
  }

 private:
  char Top() const { return operators_.back(); }

  void MoveTop() {
    const char top = operators_.back();
    operators_.pop_back();
    if (!IsNameStart(top)) {
      output_.Operator(top);
      return;
    }
    const std::size_t end = names_.size() - 1;  // its closing "\0"
    const std::size_t before = end == 0 ? std::string::npos : names_.rfind('\0', end - 1);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    output_.Name(std::string_view(names_).substr(start, end - start));
    names_.resize(start);
  }

  // The pending name goes onto the operator stack.
  void CloseName() {
    nameOpen_ = false;
    names_.push_back('\0');
    operators_.push_back(names_[nameStart_]);
  }

  // One marked character that neither extends a pending name nor is part of a number; "#" for the end.
  bool Step(char c) {
    if (numberOpen_) {
      output_.EndNumber();
      numberOpen_ = false;
      // A unary minus applies to the number just read before any other operator sees it.
      while (Top() == '~') MoveTop();
    }
    if (nameOpen_) CloseName();

    switch (c) {
      case '(':
      case '~': operators_.push_back(c); break;
      case '!':
      case '%': output_.Operator(c); break;
      case '+':
      case '-':
      case '*':
      case '/':
      case '^': {
        // An equal priority pops the earlier operator: every binary operator is left-associative.
        const int priority = OperatorPriority(c);
        while (OperatorPriority(Top()) >= priority) MoveTop();
        operators_.push_back(c);
        break;
      }
      case ',':
        // Commas collect on the stack and reach the postfix list together at the closing ")".
        while (Top() != '(' && Top() != ',' && Top() != '#') MoveTop();
        operators_.push_back(c);
        break;
      case ')':
        while (Top() != '(' && Top() != '#') MoveTop();
        if (Top() != '(') {
          state_ = State::kBroken;  // the "#" at the bottom would be taken away
          return false;
        }
        operators_.pop_back();
        // The function name waits under its "(", and a unary minus before the name follows it.
        while (Top() == '~' || IsNameStart(Top())) MoveTop();
        break;
      case '#':
        // The "#" at the bottom is never taken by the rules above, so the stack is never empty.
        while (Top() != '#') MoveTop();
        state_ = State::kEnded;
        return false;
      default:
        if (IsNameStart(c)) {
          nameOpen_ = true;
          nameStart_ = names_.size();
          names_.push_back(c);
        }
        break;  // anything else is passed over
    }
    return true;
  }

  Output& output_;
  std::string& operators_;
  std::string& names_;
  const bool markSigns_;
  SignMarker marker_;
  State state_ = State::kConverting;
  // The pending number and the pending name are never both open.
  bool numberOpen_ = false;
  bool nameOpen_ = false;
  std::size_t nameStart_ = 0;
};

// Postfix entries collected as texts, for ConvertToPostfix.
class TextStackOutput {
 public:
  explicit TextStackOutput(TextStack& stack) : stack_(stack) {}
  void BeginNumber() { number_.clear(); }
  void NumberPart(std::string_view part) { number_.append(part); }
  void EndNumber() { stack_.Push(number_); }
  void Operator(char c) { stack_.Push(std::string(1, c)); }
  void Name(std::string_view name) { stack_.Push(std::string(name)); }

 private:
  TextStack& stack_;
  std::string number_;
};

// Postfix entries evaluated as they come, with the value stack; the first report stops the rest.
class EvaluatingOutput {
 public:
  EvaluatingOutput(ValueStack& values, ErrorState& errors) : values_(values), errors_(errors) {}
  // A number entry is pushed unchanged: its text goes straight onto the value stack.
  void BeginNumber() {
    if (!errors_.Flag()) values_.Begin();
  }
  void NumberPart(std::string_view part) {
    if (!errors_.Flag()) values_.Append(part);
  }
  void EndNumber() {
    if (!errors_.Flag()) values_.End();
  }
  void Operator(char c) { Entry(std::string_view(&c, 1)); }
  void Name(std::string_view name) { Entry(name); }

 private:
  void Entry(std::string_view entry) {
    if (!errors_.Flag()) Apply(entry, values_, errors_);
  }

  ValueStack& values_;
  ErrorState& errors_;
};

// The result: the top of the value stack. Faults propagate to the caller's guard.
bool ReadResult(const ValueStack& values, double& value) {
  if (values.Count() == 0) return false;  // nothing to read a result from: a fault, no message
  value = StoreAsDouble(ParseNumber(values.Top()));
  return true;
}

// Sign marking, conversion and evaluation of a validated text in one pass: the postfix list that the
// conversion gives is evaluated entry by entry as it is given. That is what converting first and
// evaluating afterwards gives, because the conversion of a validated text always comes to its end
// (its parentheses pair), and the evaluation reads the entries in the same order and stops at the
// same one. Never throws a fault.
bool MarkConvertAndEvaluate(const SubstitutedText& text, ErrorState& errors, double& value, EvaluatorBuffers& buffers) {
  const BorrowedBuffer valueText(buffers.valueText);
  const BorrowedBuffer valueStarts(buffers.valueStarts);
  const BorrowedBuffer operators(buffers.operators);
  const BorrowedBuffer names(buffers.names);
  try {
    ValueStack values(*valueText, *valueStarts);
    EvaluatingOutput output(values, errors);
    PostfixConverter<EvaluatingOutput> converter(output, *operators, *names, true);
    text.ForEachPiece([&](std::string_view piece) { return converter.Feed(piece) && !errors.Flag(); });
    if (errors.Flag() || converter.Progress() == PostfixConverter<EvaluatingOutput>::State::kBroken) return false;
    converter.Finish();
    if (errors.Flag()) return false;
    return ReadResult(values, value);
  } catch (const Fault&) {
    return false;
  }
}

}  // namespace

bool ConvertToPostfix(std::string_view text, TextStack& postfix) {
  std::string operators;
  std::string names;
  TextStackOutput output(postfix);
  PostfixConverter<TextStackOutput> converter(output, operators, names, false);
  converter.Feed(text);
  converter.Finish();
  return converter.Progress() == PostfixConverter<TextStackOutput>::State::kEnded;
}

bool EvaluatePostfix(const TextStack& postfix, ErrorState& errors, double& value) {
  try {
    std::string valueText;
    std::vector<std::size_t> valueStarts;
    ValueStack values(valueText, valueStarts);
    for (const std::string& entry : postfix.Items()) {
      Apply(entry, values, errors);
      if (errors.Flag()) return false;
    }
    return ReadResult(values, value);
  } catch (const Fault&) {
    return false;
  }
}

bool Evaluate(std::string_view expression, const SymbolTable& symbols, const CharacterSets& characters, double& value,
              std::string& errorText, EvaluationBuffers& buffers) {
  errorText.clear();
  try {
    // The request has already taken the blanks out; a copy is made only when there are some.
    std::string withoutBlanks;
    std::string_view text = expression;
    if (expression.find(' ') != std::string_view::npos) {
      for (const char c : expression) {
        if (c != ' ') withoutBlanks.push_back(c);
      }
      text = withoutBlanks;
    }
    if (text.empty()) return false;
    // The symbols are replaced as each stage reads the text, which is never built with them.
    const SubstitutedText substituted(symbols, text);
    if (!ValidateExpression(substituted, errorText, characters, buffers.validator)) return false;
    ErrorState errors(errorText);
    return MarkConvertAndEvaluate(substituted, errors, value, buffers.evaluator);
  } catch (const std::exception&) {
    // Faults are caught in the evaluation stage and none arises before it for a text that passed
    // validation; whatever else comes (memory running out) still must not escape.
    return false;
  }
}

bool Evaluate(std::string_view expression, const SymbolTable& symbols, const CharacterSets& characters, double& value,
              std::string& errorText) {
  EvaluationBuffers buffers;
  return Evaluate(expression, symbols, characters, value, errorText, buffers);
}

}  // namespace tarvelo
