#include "app/calculator_model.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "app/calculation_request.h"
#include "app/help_text.h"
#include "engine/arithmetic.h"
#include "engine/engine.h"
#include "engine/number_text.h"

namespace tarvelo::app {

namespace {

// The help lines as strings, so that Line() can hand out a reference whichever view is shown.
const std::array<std::string, kHelpLineCount>& HelpLineStrings() {
  static const std::array<std::string, kHelpLineCount> lines = [] {
    std::array<std::string, kHelpLineCount> copy;
    for (int k = 0; k < kHelpLineCount; ++k) copy[k] = std::string(HelpLines()[k]);
    return copy;
  }();
  return lines;
}

}  // namespace

CalculatorModel::CalculatorModel(Engine& engine, CalculatorView& view) : engine_(engine), view_(view) {}

void CalculatorModel::SetDecimalsIndex(int index) { decimals_ = (index >= 0 && index <= 9) ? index : -1; }

std::size_t CalculatorModel::LineCount() const {
  return helpShown_ ? static_cast<std::size_t>(kHelpLineCount) : history_.size();
}

const std::string& CalculatorModel::Line(std::size_t index) const {
  if (index >= LineCount()) throw std::out_of_range("list line index out of range");
  return helpShown_ ? HelpLineStrings()[index] : history_[index];
}

RequestOutcome CalculatorModel::Calculate() {
  // Only a box with nothing in it is empty; blanks and line breaks go on to the engine.
  if (expression_.empty()) {
    view_.ShowWarning(kEmptyInputText, kEmptyInputCaption);
    return RequestOutcome::Empty;
  }

  // Cleaned where it stands: a huge text is not held twice. Cleaning changed it exactly when it got
  // shorter, and only then is the box's text replaced.
  const std::size_t typed = expression_.size();
  CleanExpressionTextInPlace(expression_);
  if (expression_.size() != typed) view_.ExpressionReplaced();
  ShowHistory();

  // The expression and the clause are read where they stand in the box's text, which nothing
  // changes until the request ends.
  engine_.ResetSymbols();
  const std::string_view cleaned = expression_;
  std::string_view expression = cleaned;
  std::optional<std::string_view> clause;
  if (const std::size_t at = cleaned.find("@@"); at != std::string_view::npos) {
    clause = cleaned.substr(at + 2);
    expression = cleaned.substr(0, at);
    engine_.DefineSymbols(*clause);
  }

  double value = 0.0;
  std::string errorText;
  if (engine_.Evaluate(expression, value, errorText)) {
    const int digit = DecimalsDigit(decimals_);
    const double shown = digit > 0 ? value : RoundToDigits(value, digit);
    ReplaceResult(FormatNumber(shown));
    // The line carries what the result box now holds.
    AppendHistoryLine(SuccessHistoryLine(expression, clause, result_));
    return RequestOutcome::Succeeded;
  }

  // The failed line is in the list before the warning opens; the old result stays until it closes.
  AppendHistoryLine(FailureHistoryLine(expression, clause, errorText));
  view_.ShowFailure(kFailedText, kFailedCaption, errorText);
  ReplaceResult(std::string());
  return RequestOutcome::Failed;
}

void CalculatorModel::ToggleHelp() {
  if (helpShown_) {
    ShowHistory();
    return;
  }
  // In the history view the list box's lines are HistoryList itself, so keeping a copy of them
  // costs nothing here.
  helpShown_ = true;
  view_.ListReset();
}

void CalculatorModel::Clear() {
  if (helpShown_) {
    ShowHistory();  // nothing is deleted while the history is out of sight
    return;
  }
  history_.clear();
  view_.ListReset();
}

void CalculatorModel::Recall(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= LineCount()) return;
  const std::string& line = Line(static_cast<std::size_t>(index));
  // Neither a result nor the engine's messages hold "=", so on a history line the last one is the
  // separator's and what stands left of it is the expression, clause included.
  const std::size_t equals = line.rfind('=');
  ReplaceExpression(equals == std::string::npos ? std::string() : line.substr(0, equals));
  ReplaceResult(std::string());
}

void CalculatorModel::ReplaceExpression(std::string text) {
  if (text == expression_) return;  // an unchanged box keeps its caret where the user left it
  expression_ = std::move(text);
  view_.ExpressionReplaced();
}

void CalculatorModel::ReplaceResult(std::string text) {
  if (text == result_) return;
  result_ = std::move(text);
  view_.ResultChanged();
}

void CalculatorModel::ShowHistory() {
  // The list box is refilled whichever view was shown, which also drops any selection.
  helpShown_ = false;
  view_.ListReset();
}

void CalculatorModel::AppendHistoryLine(std::string line) {
  history_.push_back(std::move(line));
  view_.LineAppended();
}

}  // namespace tarvelo::app
