#include "engine/validator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/characters.h"
#include "engine/error_state.h"
#include "engine/function_table.h"
#include "engine/reused_buffer.h"
#include "engine/symbols.h"

namespace tarvelo {

namespace {

bool In(const std::bitset<256>& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// The messages of one phase: those of its one reporting position (and, for the parentheses, the
// pairing judged at the end).
class PhaseMessages {
 public:
  void Add(Message message) {
    if (count_ < messages_.size()) messages_[count_++] = message;
  }
  bool Any() const { return count_ > 0; }
  void ReportTo(ErrorState& state) const {
    for (std::size_t k = 0; k < count_; ++k) ReportError(state, messages_[k]);
  }

 private:
  std::array<Message, 4> messages_{};
  std::size_t count_ = 0;
};

// A text to validate, walked piece by piece (the substituted text comes in pieces).
struct PlainText {
  std::string_view text;
  template <class Visit>
  bool ForEachPiece(Visit&& visit) const {
    return text.empty() || visit(text);
  }
};

// The initial copy, fed character by character to sink while it returns true: blanks dropped;
// percent, power and factorial turned into plain arithmetic. None of the replacements brings in a
// character that another one rewrites, so one pass does all three.
template <class Source, class Sink>
void WalkInitialCopy(const Source& source, Sink&& sink) {
  const auto feed = [&](std::string_view part) {
    for (char c : part) {
      if (!sink(c)) return false;
    }
    return true;
  };
  source.ForEachPiece([&](std::string_view piece) {
    for (char c : piece) {
      bool more = true;
      switch (c) {
        case ' ': break;
        case '%': more = feed("/(100)"); break;
        case '^': more = sink('*'); break;
        case '!': more = feed("*(1*1)"); break;
        default: more = sink(c);
      }
      if (!more) return false;
    }
    return true;
  });
}

// The function-name phase, judged in one pass over the initial copy. The phase stops at the first
// "(" that reports, but whether a known name's "(" reports is only known at its ")" (the commas
// directly inside) or at the end (no ")"). So every "(" is judged, and the earliest that reports is
// kept: a name whose characters or spelling fail reports at once; a call's count is settled when it
// closes, and it is earlier than what was kept exactly when it was already open then. Each open
// "(" costs a bit, each open known call two bytes more, however deep the nesting.
class FunctionNamePhase {
 public:
  enum class Report { kNone, kBadName, kUnknownName, kArgumentCount };

  using Call = ValidatorBuffers::OpenCall;

  FunctionNamePhase(std::vector<bool>& parens, std::vector<Call>& calls) : parens_(parens), calls_(calls) {}

  void Feed(char c) {
    ++length_;
    if (c == '(') {
      bool call = false;
      if (held_) {
        held_ = false;
        const BuiltinFunction* function = nullptr;
        if (!nameOnly_) {
          Reported(Report::kBadName);
        } else if (tooLong_ || (function = FindFunction(std::string_view(candidate_.data(), size_))) == nullptr) {
          Reported(Report::kUnknownName);  // a name longer than any in the table is unknown
        } else {
          call = true;
          calls_.push_back(Call{0, static_cast<std::uint8_t>(function->arity)});
        }
      }
      parens_.push_back(call);
      return;
    }
    if (c == ')' && !parens_.empty()) {
      if (parens_.back()) {
        const Call call = calls_.back();
        Close(call.arity == 0 || call.commas + 1 == call.arity);
      }
      parens_.pop_back();
    } else if (c == ',' && !parens_.empty() && parens_.back() && calls_.back().commas < 255) {
      ++calls_.back().commas;
    }
    if (!held_ && IsNameStart(c)) {
      held_ = true;
      nameOnly_ = true;
      tooLong_ = false;
      size_ = 0;
    }
    if (held_) {
      nameOnly_ = nameOnly_ && IsNameCharacter(c);
      if (size_ < candidate_.size()) {
        candidate_[size_++] = c;
      } else {
        tooLong_ = true;
      }
    }
  }

  // Every call still open has no ")".
  void Finish() {
    while (!calls_.empty()) Close(false);
  }

  bool Empty() const { return length_ == 0; }
  Report Outcome() const { return best_; }

 private:
  void Reported(Report report) {
    if (best_ != Report::kNone) return;  // a later position
    best_ = report;
    openAtBest_ = calls_.size();
  }

  // The innermost open call closes (or is found never to close).
  void Close(bool countFits) {
    const std::size_t index = calls_.size() - 1;
    calls_.pop_back();
    // Calls at index and above are now newer than what was kept, unless this one reports.
    if (best_ == Report::kNone || index < openAtBest_) {
      if (!countFits) best_ = Report::kArgumentCount;
      if (best_ != Report::kNone) openAtBest_ = index;
    }
  }

  std::vector<bool>& parens_;  // per open "(": a known call's
  std::vector<Call>& calls_;   // per open known call
  std::size_t length_ = 0;
  bool held_ = false;     // a name start was seen and no "(" since
  bool nameOnly_ = true;  // the held candidate has name characters only
  bool tooLong_ = false;  // and more of them than any function name
  std::array<char, kLongestFunctionName> candidate_{};
  std::size_t size_ = 0;
  Report best_ = Report::kNone;
  std::size_t openAtBest_ = 0;  // the calls open when what was kept was found
};

// The working copy, written to sink(c) as the initial copy is read, once the function-name phase has
// passed: then every held candidate that meets a "(" is a known name (at most kLongestFunctionName
// name characters) and becomes "(1)*", and the commas directly inside such a call become "*". A held
// candidate is kept back only while it could still be such a name; otherwise it goes out unchanged.
template <class Sink>
class WorkingCopyWriter {
 public:
  WorkingCopyWriter(std::vector<bool>& calls, Sink& sink) : calls_(calls), sink_(sink) {}

  bool Feed(char c) {
    if (c == ',' && !calls_.empty() && calls_.back()) c = '*';
    if (c == '(') {
      bool call = false;
      if (held_) {
        held_ = false;
        if (keptBack_ && IsKnownFunction(std::string_view(candidate_.data(), size_))) {
          call = true;
          if (!Write("(1)*")) return false;
        } else if (keptBack_ && !Write(std::string_view(candidate_.data(), size_))) {
          return false;  // not reached once the function names passed
        }
      }
      calls_.push_back(call);
      return sink_('(');
    }
    if (c == ')' && !calls_.empty()) calls_.pop_back();
    if (!held_ && IsNameStart(c)) {
      held_ = true;
      keptBack_ = true;
      size_ = 0;
    }
    if (held_ && keptBack_) {
      if (IsNameCharacter(c) && size_ < candidate_.size()) {
        candidate_[size_++] = c;
        return true;
      }
      keptBack_ = false;
      if (!Write(std::string_view(candidate_.data(), size_))) return false;
    }
    return sink_(c);
  }

  bool Finish() {
    if (held_ && keptBack_) return Write(std::string_view(candidate_.data(), size_));
    return true;
  }

 private:
  bool Write(std::string_view text) {
    for (char c : text) {
      if (!sink_(c)) return false;
    }
    return true;
  }

  std::vector<bool>& calls_;  // per open "(": a replaced call's
  Sink& sink_;
  bool held_ = false;
  bool keptBack_ = false;
  std::array<char, kLongestFunctionName> candidate_{};
  std::size_t size_ = 0;
};

// The four phases after the function names, judged together in one pass over the working copy:
// each phase only ever looks at a character and its two neighbours, and keeps its own messages, so
// the messages of the first phase that reported are what the phases run one after another give.
class WorkingCopyChecks {
 public:
  explicit WorkingCopyChecks(const CharacterSets& sets) : sets_(sets) {}

  // Takes the next character; false once the answer can no longer change.
  bool operator()(char next) {
    if (haveCurrent_) Judge(true, next);
    previous_ = current_;
    current_ = next;
    hasPrevious_ = haveCurrent_;
    haveCurrent_ = true;
    return !characters_.Any();
  }

  // Judges the last character and the pairing, then reports the first phase that reported.
  bool Finish(ErrorState& state) {
    if (haveCurrent_ && !characters_.Any()) Judge(false, '\0');
    // Judged even after an early stop, on the depth counted so far: «2(3)» gets both messages.
    if (depth_ != 0) parentheses_.Add(Message::kUnpairedParentheses);
    for (const PhaseMessages* phase : {&characters_, &parentheses_, &operators_, &points_}) {
      if (phase->Any()) {
        phase->ReportTo(state);
        return false;
      }
    }
    return true;
  }

 private:
  bool Operator(char c) const { return In(sets_.OperatorChars, c); }
  bool Digit(char c) const { return In(sets_.DigitChars, c); }

  void Judge(bool hasNext, char next) {
    const char c = current_;
    const bool first = !hasPrevious_;
    const bool last = !hasNext;
    const char prev = previous_;

    // Any character outside digits, operators, "(", ")" and ".".
    if (!Operator(c) && !Digit(c) && c != '(' && c != ')' && c != '.') {
      characters_.Add(Message::kInvalidCharacter);
      return;
    }

    if (!parenthesesDone_) {
      if (c == '(') ++depth_;
      if (c == ')') --depth_;
      if (depth_ < 0) {
        parentheses_.Add(Message::kUnopenedParenthesis);
      } else if (c == '(') {
        if (!first && !Operator(prev) && prev != '(') parentheses_.Add(Message::kParenthesisNeighbour);
        if (!last && !Digit(next) && next != '(' && next != '+' && next != '-') {
          parentheses_.Add(Message::kParenthesisNeighbour);
        }
      } else if (c == ')') {
        if (!first && !Digit(prev) && prev != ')') parentheses_.Add(Message::kParenthesisNeighbour);
        if (!last && !Operator(next) && next != ')') parentheses_.Add(Message::kParenthesisNeighbour);
      }
      parenthesesDone_ = parentheses_.Any();
    }

    if (!operatorsDone_) {
      if (first && (c == '*' || c == '/')) operators_.Add(Message::kBadFirstCharacter);
      if (last && Operator(c)) operators_.Add(Message::kBadLastCharacter);
      if (!first && !last) {
        const bool badNext = next == ')' || next == '*' || next == '.' || next == '/';
        // A sign may follow an operator or "(" (it is then unary); "*" and "/" may not.
        if ((c == '+' || c == '-') && (prev == '.' || badNext)) operators_.Add(Message::kOperatorNeighbour);
        if ((c == '*' || c == '/') && (Operator(prev) || prev == '(' || prev == '.' || badNext)) {
          operators_.Add(Message::kOperatorNeighbour);
        }
      }
      operatorsDone_ = operators_.Any();
    }

    // The previous point is kept across the whole copy, not per number: «1.5+2.5» passes.
    if (!pointsDone_) {
      if (c == '.') {
        if (first || last) points_.Add(Message::kPointAtEnd);
        if (seenPoint_) {
          if (!first && prev == '.') {
            points_.Add(Message::kAdjacentPoints);
          } else if (onlyDigitsSincePoint_) {
            points_.Add(Message::kTwoPointsInNumber);
          }
        }
        seenPoint_ = true;
        onlyDigitsSincePoint_ = true;
      } else if (!Digit(c)) {
        onlyDigitsSincePoint_ = false;
      }
      pointsDone_ = points_.Any();
    }
  }

  const CharacterSets& sets_;
  bool haveCurrent_ = false;
  bool hasPrevious_ = false;
  char previous_ = '\0';
  char current_ = '\0';

  PhaseMessages characters_;
  PhaseMessages parentheses_;
  PhaseMessages operators_;
  PhaseMessages points_;
  std::ptrdiff_t depth_ = 0;
  bool parenthesesDone_ = false;
  bool operatorsDone_ = false;
  bool pointsDone_ = false;
  bool seenPoint_ = false;
  bool onlyDigitsSincePoint_ = true;  // every character after the previous point is a digit
};

// The function-name phase; true when it passed. False with its messages, or with none when the
// initial copy is empty.
template <class Source>
bool FunctionNamesPass(const Source& source, ErrorState& state, bool& empty, ValidatorBuffers& buffers) {
  const BorrowedBuffer parens(buffers.nameParens);
  const BorrowedBuffer calls(buffers.nameCalls);
  FunctionNamePhase phase(*parens, *calls);
  WalkInitialCopy(source, [&](char c) {
    phase.Feed(c);
    return true;
  });
  phase.Finish();
  empty = phase.Empty();
  if (empty) return false;
  switch (phase.Outcome()) {
    case FunctionNamePhase::Report::kNone: return true;
    case FunctionNamePhase::Report::kBadName:
      ReportError(state, Message::kBadFunctionName);
      ReportError(state, Message::kUnknownFunctionName);
      return false;
    case FunctionNamePhase::Report::kUnknownName: ReportError(state, Message::kUnknownFunctionName); return false;
    case FunctionNamePhase::Report::kArgumentCount: ReportError(state, Message::kArgumentCount); return false;
  }
  return false;
}

// Writes the working copy of a source whose function names passed to sink.
template <class Source, class Sink>
bool WalkWorkingCopy(const Source& source, Sink& sink, ValidatorBuffers& buffers) {
  const BorrowedBuffer calls(buffers.workingCalls);
  WorkingCopyWriter<Sink> writer(*calls, sink);
  bool complete = true;
  WalkInitialCopy(source, [&](char c) { return complete = writer.Feed(c); });
  return complete && writer.Finish();
}

template <class Source>
bool Validate(const Source& source, std::string& errorText, const CharacterSets& characters,
              ValidatorBuffers& buffers) {
  // The messages are gathered before errorText is emptied, in case the text views it.
  std::string messages;
  ErrorState state(messages);
  bool empty = false;
  bool valid = FunctionNamesPass(source, state, empty, buffers);
  if (valid) {
    WorkingCopyChecks checks(characters);
    WalkWorkingCopy(source, checks, buffers);
    valid = checks.Finish(state);
  }
  errorText.clear();
  errorText += messages;
  return valid;
}

}  // namespace

CharacterSets CharacterSets::Standard() {
  CharacterSets sets;
  for (char c : std::string_view("*+-/")) sets.OperatorChars.set(static_cast<unsigned char>(c));
  for (char c = '0'; c <= '9'; ++c) sets.DigitChars.set(static_cast<unsigned char>(c));
  return sets;
}

std::optional<std::string> ValidatorWorkingCopy(std::string_view text, std::string& errorText) {
  std::string messages;
  ErrorState state(messages);
  bool empty = false;
  const PlainText source{text};
  ValidatorBuffers buffers;
  std::optional<std::string> working;
  if (FunctionNamesPass(source, state, empty, buffers)) {
    working.emplace();
    const auto append = [&](char c) {
      working->push_back(c);
      return true;
    };
    WalkWorkingCopy(source, append, buffers);
  }
  errorText = messages;
  return working;
}

bool ValidateExpression(std::string_view text, std::string& errorText, const CharacterSets& characters,
                        ValidatorBuffers& buffers) {
  return Validate(PlainText{text}, errorText, characters, buffers);
}

bool ValidateExpression(std::string_view text, std::string& errorText, const CharacterSets& characters) {
  ValidatorBuffers buffers;
  return ValidateExpression(text, errorText, characters, buffers);
}

bool ValidateExpression(const SubstitutedText& text, std::string& errorText, const CharacterSets& characters,
                        ValidatorBuffers& buffers) {
  return Validate(text, errorText, characters, buffers);
}

}  // namespace tarvelo
