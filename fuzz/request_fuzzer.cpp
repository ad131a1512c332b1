// A whole calculation request on any bytes a person can type or paste, invalid UTF-8 included.
//
// Input: the first byte picks the decimals choice (-1..9, and one index past the list, which counts
// as nothing selected); the rest is the expression box's text. The request runs through the model
// with a view that records what the user would see, and then:
//   - an empty box only warns; otherwise the box holds the cleaned text, the history is shown and
//     has grown by exactly one line, in the form the outcome calls for;
//   - a failure warns once and empties the result box; its error text is a run of known messages;
//   - a success does not warn, and its result text is a number text with no more decimal places
//     than the choice allows, the very text that the engine's value gives when evaluated again;
//   - recalling the line gives back the cleaned text, and the help view keeps the history.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculation_request.h"
#include "app/calculator_model.h"
#include "engine/arithmetic.h"
#include "engine/engine.h"
#include "engine/faults.h"
#include "engine/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tarvelo::fuzz::Fail;
using tarvelo::fuzz::Require;

class RecordingView : public tarvelo::app::CalculatorView {
 public:
  void ShowWarning(std::string_view text, std::string_view caption) override {
    ++warnings;
    lastText = text;
    lastCaption = caption;
  }
  int warnings = 0;
  std::string lastText;
  std::string lastCaption;
};

// Neither a result nor a message holds "=", so recalling the line gives back the cleaned text and
// the blanks before the separator's "=", and the history survives a trip to the help and back.
void CheckRecall(tarvelo::app::CalculatorModel& model, const std::string& cleaned, bool hasClause) {
  const std::string line = model.HistoryList().front();
  model.Recall(0);
  Require(model.ExpressionText() == cleaned + (hasClause ? "  " : " "), "a recall gives back the expression", line);
  Require(model.ResultText().empty(), "a recall empties the result box", line);
  model.ToggleHelp();
  model.ToggleHelp();
  Require(!model.HelpShown() && model.LineCount() == 1 && model.Line(0) == line, "help and back keeps the history",
          line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // One engine for the whole run, as in the program: every request must reset what the last left.
  static tarvelo::Engine engine;
  const int decimals = static_cast<int>(data[0] % 12) - 1;
  const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);

  RecordingView view;
  tarvelo::app::CalculatorModel model(engine, view);
  model.SetDecimalsIndex(decimals);
  model.SetExpressionText(typed);

  tarvelo::app::RequestOutcome outcome;
  try {
    outcome = model.Calculate();
  } catch (const tarvelo::Fault& fault) {
    Fail(std::string("a fault escaped the request: ") + fault.what(), typed);
  } catch (const std::exception& e) {
    Fail(std::string("an exception escaped the request: ") + e.what(), typed);
  }

  if (typed.empty()) {
    Require(outcome == tarvelo::app::RequestOutcome::Empty, "an empty box is an empty request");
    Require(view.warnings == 1 && view.lastText == tarvelo::app::kEmptyInputText &&
                view.lastCaption == tarvelo::app::kEmptyInputCaption,
            "an empty box shows the empty-input warning");
    Require(model.HelpShown() && model.HistoryList().empty(), "an empty box changes nothing else");
    return 0;
  }

  const std::string cleaned = tarvelo::fuzz::ReferenceClean(typed);
  Require(model.ExpressionText() == cleaned, "the box holds the cleaned text", typed);
  Require(!model.HelpShown(), "a request shows the history", typed);
  Require(model.HistoryList().size() == 1 && model.LineCount() == 1, "a request adds exactly one line", typed);

  std::string_view expression = cleaned;
  std::optional<std::string> clause;
  if (const std::size_t at = cleaned.find("@@"); at != std::string::npos) {
    clause.emplace(cleaned.substr(at + 2));
    expression = expression.substr(0, at);
  }
  const std::string& line = model.HistoryList().front();

  // The engine now holds this request's symbols: asking it again must give the same answer.
  double value = 0;
  std::string errorText;
  bool again = false;
  try {
    again = engine.Evaluate(expression, value, errorText);
  } catch (...) {
    Fail("Evaluate threw", expression);
  }

  if (outcome == tarvelo::app::RequestOutcome::Failed) {
    Require(!again, "the same expression with the same symbols succeeded on a second try", typed);
    Require(view.warnings == 1 && view.lastText == tarvelo::app::kFailedText &&
                view.lastCaption == tarvelo::app::kFailedCaption,
            "a failure shows the error warning once", typed);
    Require(model.ResultText().empty(), "a failure empties the result box", typed);
    Require(tarvelo::fuzz::IsMessageRun(errorText), "an error text is a run of known messages", errorText);
    Require(line == tarvelo::fuzz::ExpectedHistoryLine(expression, clause, false, errorText),
            "a failure's history line has its form and carries the error text", line);
    CheckRecall(model, cleaned, clause.has_value());
    return 0;
  }

  Require(outcome == tarvelo::app::RequestOutcome::Succeeded, "a non-empty box is evaluated", typed);
  Require(again, "the same expression with the same symbols failed on a second try", typed);
  Require(errorText.empty(), "a success carries no message", errorText);
  Require(view.warnings == 0, "a success shows no warning", typed);
  Require(std::isfinite(value), "a success never carries an infinity or a NaN", typed);
  const std::string& result = model.ResultText();
  int places = 0;
  Require(tarvelo::fuzz::IsNumberText(result, &places), "the result is a number text", result);
  const int digit = tarvelo::app::DecimalsDigit(model.DecimalsIndex());
  if (digit <= 0) Require(places <= -digit, "the result has no more places than the decimals choice", result);
  const double shown = digit > 0 ? value : tarvelo::RoundToDigits(value, digit);
  Require(result == tarvelo::FormatNumber(shown), "the result box shows the value with the chosen rounding", result);
  Require(line == tarvelo::fuzz::ExpectedHistoryLine(expression, clause, true, result),
          "a success's history line has its form and carries the result", line);
  CheckRecall(model, cleaned, clause.has_value());
  return 0;
}
