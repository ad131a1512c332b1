#include "engine/evaluator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/arithmetic.h"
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

constexpr std::string_view kDivisionByZero = "除数不能为零!";
constexpr std::string_view kBadFactorial = "阶乘计算只能为整数，范围1至150!";
constexpr std::string_view kUnknownFunction = "无法识别的函数！";
constexpr std::string_view kBadArgument = "函数参数出错!";
constexpr std::string_view kInvalidEntry = "表达式有无效字符";


bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
bool IsNameCharacter(char c) { return IsNameStart(c) || IsDigit(c); }

// After one of these (or at the start) a sign has no left operand.
bool PrecedesUnarySign(char c) {
  switch (c) {
    case '(': case '*': case '+': case ',': case '-': case '/': case '^':
      return true;
    default:
      return false;
  }
}

// An upper bound on the entries that converting text can give: one per number, per name and per
// operator or "(" (an unclosed "(" does reach the list), the numbers and names found the way the
// conversion finds them. Reserving it up front keeps a long list from being moved as it grows.
std::size_t PostfixBound(std::string_view text) {
  enum class Pending { kNothing, kNumber, kName } pending = Pending::kNothing;
  std::size_t count = 0;
  for (const char c : text) {
    if (pending == Pending::kNumber && !IsDigit(c) && c != '.') pending = Pending::kNothing;
    if (pending == Pending::kName && !IsNameCharacter(c)) pending = Pending::kNothing;
    switch (c) {
      case '+': case '-': case '*': case '/': case '^': case '!': case '%': case '~': case ',': case '(':
        ++count;
        break;
      case '.':
        if (pending != Pending::kNumber) ++count;
        pending = Pending::kNumber;
        break;
      default:
        if (pending == Pending::kNothing && IsDigit(c)) {
          pending = Pending::kNumber;
          ++count;
        } else if (pending == Pending::kNothing && IsNameStart(c)) {
          pending = Pending::kName;
          ++count;
        }
        break;
    }
  }
  return count;
}

// An entry of the operator stack or of the postfix list. Every one is a run of the marked text (a
// number, a name or one operator character), so it is kept as where it starts and how long it is,
// not as a string of its own: a long text then needs a few bytes per entry, not a string object
// each. The "#" at the bottom of the operator stack is the one entry not in the text: length 0.
struct Run {
  std::uint32_t start;
  std::uint32_t length;
};

// Texts longer than this are not evaluated: a run's positions must fit its 32 bits.
constexpr std::size_t kMaxTextLength = std::numeric_limits<std::uint32_t>::max();


// Where the conversion puts the postfix list: a TextStack of strings for callers that read the
// entries (ConvertToPostfix), or Evaluate's own list of runs.
class TextStackOutput {
 public:
  explicit TextStackOutput(TextStack& stack) : stack_(stack) {}
  void Reserve(std::size_t count) { stack_.Reserve(stack_.Items().size() + count); }
  void Add(std::string_view text, Run run) {
    stack_.Push(std::string(text.substr(run.start, run.length)));
  }

 private:
  TextStack& stack_;
};

class RunOutput {
 public:
  void Reserve(std::size_t count) { runs_.reserve(count); }
  void Add(std::string_view, Run run) { runs_.push_back(run); }
  const std::vector<Run>& Runs() const { return runs_; }
  void Clear() { Reused(runs_); }

 private:
  std::vector<Run> runs_;
};

// The value stack. Its entries are number texts and argument lists ("1,2.5,-3"); the "," operator
// joins the two top entries into one. All entries live in one buffer, each closed by ",", so joining
// is forgetting where the upper entry starts: the "," that closed the lower one now separates the
// two, and a long argument list is never copied while it grows.
class ValueStack {
 public:
  void Clear() {
    Reused(buffer_);
    Reused(starts_);
  }

  std::size_t Count() const { return starts_.size(); }

  // Entry k from the bottom; valid until the stack next changes.
  std::string_view Entry(std::size_t k) const {
    const std::size_t end = (k + 1 < starts_.size() ? starts_[k + 1] : buffer_.size()) - 1;
    return std::string_view(buffer_).substr(starts_[k], end - starts_[k]);
  }
  std::string_view Top() const { return Entry(starts_.size() - 1); }

  void Push(std::string_view text) {
    starts_.push_back(buffer_.size());
    buffer_.append(text);
    buffer_.push_back(',');
  }
  void Drop() {
    buffer_.resize(starts_.back());
    starts_.pop_back();
  }
  // The two top entries become lower + "," + upper.
  void JoinTopTwo() { starts_.pop_back(); }

 private:
  std::string buffer_;
  std::vector<std::size_t> starts_;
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
    case '+': case '-': case '*': case '/': case '^': {
      // A missing operand ends the entry quietly; one already taken is lost.
      if (values.Count() < 2) {
        if (values.Count() == 1) values.Drop();
        return;
      }
      const Extended right = ParseNumber(values.Top());
      const Extended left = ParseNumber(values.Entry(values.Count() - 2));
      double result = 0;
      if (first == '/' && right == 0) {
        ReportError(errors, kDivisionByZero);  // the evaluation stops after this entry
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
        ReportError(errors, kBadFactorial);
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
    default:
      break;
  }
  if (!IsNameStart(first)) {
    ReportError(errors, kInvalidEntry);
    return;
  }
  // A function name: its argument list is the top entry.
  if (!IsKnownFunction(entry) || values.Count() == 0) {
    ReportError(errors, kUnknownFunction);
    return;
  }
  const std::string_view arguments = values.Top();
  const std::string firstArgument = GetArgument(arguments, 1);
  if (firstArgument.empty()) {
    values.Drop();
    ReportError(errors, kBadArgument);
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
    case '+': case '-': return 3;
    case '*': case '/': return 5;
    case '~': return 7;
    case '^': case '!': case '%': return 9;
    case ')': return 10;
    default: return -1;
  }
}

void MarkSigns(std::string& text) {
  std::size_t out = 0;
  char before = '\0';  // the character before this one, as it stood before marking
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool unary = (c == '-' || c == '+') && (i == 0 || PrecedesUnarySign(before));
    before = c;
    if (unary && c == '+') continue;
    text[out++] = unary ? '~' : c;
  }
  text.resize(out);
}

namespace {

// The conversion itself, for either kind of output. text is at most kMaxTextLength long.
template <class Output>
bool ConvertRuns(std::string_view text, Output& postfix) {
  const auto run = [](std::size_t start, std::size_t length) {
    return Run{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)};
  };
  const auto first = [&](const Run& entry) { return entry.length == 0 ? '#' : text[entry.start]; };

  // Every "(" stays on the operator stack until its ")", with at most a function name under it;
  // reserving that much up front keeps deep nesting from copying the stack as it grows.
  thread_local std::vector<Run> operators;
  Reused(operators).reserve(2 * static_cast<std::size_t>(std::count(text.begin(), text.end(), '(')) + 16);
  operators.push_back(run(0, 0));  // "#"
  const auto moveTop = [&] {
    postfix.Add(text, operators.back());
    operators.pop_back();
  };
  postfix.Reserve(PostfixBound(text));

  // The pending number and the pending name are never both open, and each is one run of the text.
  constexpr std::size_t kNone = std::string_view::npos;
  std::size_t numberStart = kNone;
  std::size_t nameStart = kNone;

  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '#';

    if (numberStart != kNone && !IsDigit(c) && c != '.') {
      postfix.Add(text, run(numberStart, i - numberStart));
      // A unary minus applies to the number just read before any other operator sees it.
      while (!operators.empty() && first(operators.back()) == '~') moveTop();
      numberStart = kNone;
    }
    if (nameStart != kNone && !IsNameCharacter(c)) {
      operators.push_back(run(nameStart, i - nameStart));
      nameStart = kNone;
    }

    switch (c) {
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        if (nameStart == kNone && numberStart == kNone) numberStart = i;
        break;
      case '.':
        if (numberStart == kNone) numberStart = i;
        break;
      case '(':
      case '~':
        operators.push_back(run(i, 1));
        break;
      case '!':
      case '%':
        postfix.Add(text, run(i, 1));
        break;
      case '+': case '-': case '*': case '/': case '^': {
        // An equal priority pops the earlier operator: every binary operator is left-associative.
        const int priority = OperatorPriority(c);
        while (!operators.empty() && OperatorPriority(first(operators.back())) >= priority) moveTop();
        operators.push_back(run(i, 1));
        break;
      }
      case ',':
        // Commas collect on the stack and reach the postfix list together at the closing ")".
        while (!operators.empty()) {
          const char top = first(operators.back());
          if (top == '(' || top == ',' || top == '#') break;
          moveTop();
        }
        operators.push_back(run(i, 1));
        break;
      case ')': {
        while (!operators.empty()) {
          const char top = first(operators.back());
          if (top == '(' || top == '#') break;
          moveTop();
        }
        if (operators.empty() || first(operators.back()) != '(') return false;
        operators.pop_back();
        // The function name waits under its "(", and a unary minus before the name follows it.
        while (!operators.empty()) {
          const char top = first(operators.back());
          if (top != '~' && !IsNameStart(top)) break;
          moveTop();
        }
        break;
      }
      case '#':
        while (!operators.empty() && first(operators.back()) != '#') moveTop();
        return !operators.empty();
      default:
        if (IsNameStart(c) && nameStart == kNone) nameStart = i;
        break;  // anything else is passed over
    }
  }
  return true;  // not reached: the implied "#" ends the loop
}

// Evaluates count postfix entries, entry(k) giving the k-th. Never throws a fault.
template <class EntryAt>
bool EvaluateEntries(std::size_t count, EntryAt&& entry, ErrorState& errors, double& value) {
  try {
    thread_local ValueStack values;
    values.Clear();
    for (std::size_t k = 0; k < count; ++k) {
      Apply(entry(k), values, errors);
      if (errors.Flag()) return false;
    }
    if (values.Count() == 0) return false;  // nothing to read a result from: a fault, no message
    value = StoreAsDouble(ParseNumber(values.Top()));
    return true;
  } catch (const Fault&) {
    return false;
  }
}

// Conversion and evaluation of a marked text.
bool ConvertAndEvaluate(std::string_view text, ErrorState& errors, double& value) {
  thread_local RunOutput postfix;
  postfix.Clear();
  if (!ConvertRuns(text, postfix)) return false;
  const std::vector<Run>& runs = postfix.Runs();
  return EvaluateEntries(
      runs.size(), [&](std::size_t k) { return text.substr(runs[k].start, runs[k].length); }, errors, value);
}

}  // namespace

bool ConvertToPostfix(std::string_view text, TextStack& postfix) {
  if (text.size() > kMaxTextLength) return false;
  TextStackOutput output(postfix);
  return ConvertRuns(text, output);
}

bool EvaluatePostfix(const TextStack& postfix, ErrorState& errors, double& value) {
  const std::vector<std::string>& entries = postfix.Items();
  return EvaluateEntries(
      entries.size(), [&](std::size_t k) { return std::string_view(entries[k]); }, errors, value);
}

bool Evaluate(std::string_view expression, const SymbolTable& symbols, const CharacterSets& characters,
              double& value, std::string& errorText) {
  errorText.clear();
  try {
    thread_local std::string text;
    Reused(text);
    for (const char c : expression) {
      if (c != ' ') text.push_back(c);
    }
    if (text.empty()) return false;
    symbols.SubstituteSymbols(text);
    if (!ValidateExpression(text, errorText, characters)) return false;
    MarkSigns(text);
    if (text.size() > kMaxTextLength) return false;  // beyond anything typed or pasted
    ErrorState errors(errorText);
    return ConvertAndEvaluate(text, errors, value);
  } catch (const std::exception&) {
    // Faults are caught in the evaluation stage and none arises before it for a text that passed
    // validation; whatever else comes (memory running out) still must not escape.
    return false;
  }
}

}  // namespace tarvelo
