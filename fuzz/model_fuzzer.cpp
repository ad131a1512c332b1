// Any sequence of what a person does in the window, played on CalculatorModel with a view that keeps
// its own copy of the boxes and the list box, and checked after every step against a record of
// what the calculator must show, kept here from its rules alone.
//
// Input: a run of actions, each one byte and its operands (see NextAction):
//   type a text (replacing the box, or adding to its end), Calculate, Help, Clear, a double click on
//   any line index (small ones, or any 32-bit value, negative and huge included), and the decimals
//   choice set to any int.
// After every step:
//   - the view shown, the history and the list box's lines are the record's: a request on a
//     non-empty box adds exactly one line and shows the history, an empty box only warns; Help
//     toggles the view and keeps the history; Clear empties the history only in the history view,
//     and in the help view only brings the history back; the list box holds the 36 help lines in
//     the help view and the history lines in the history view; every refill leaves no selection;
//   - the expression box: a request writes back the cleaned text, and tells the view so only when
//     that changed it (else the caret stays where the user left it); a recall of a line puts there
//     the line's text left of its last "=", or nothing, and a recall of no line changes nothing;
//   - the result box: a success shows a number text with no more places than the decimals choice
//     allows, which the history line carries; a failure warns once and then empties it; a recall
//     empties it; nothing else touches it;
//   - the view's copies of the boxes and of the list box are the model's: every change was told.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calculation_request.h"
#include "app/calculator_model.h"
#include "app/help_text.h"
#include "engine/engine.h"
#include "engine/faults.h"
#include "fuzz/fuzz_checks.h"

namespace {

using tarvelo::app::CalculatorModel;
using tarvelo::fuzz::Fail;
using tarvelo::fuzz::Require;

constexpr std::size_t kHelpLines = 36;

// The window as the model drives it: a copy of each box and of the list box, changed only when the
// model says so, and the warnings shown.
class ShadowView final : public tarvelo::app::CalculatorView {
 public:
  void Attach(const CalculatorModel& model) { model_ = &model; }

  void ExpressionReplaced() override {
    box = model_->ExpressionText();
    ++boxReplaced;
  }
  void ResultChanged() override { result = model_->ResultText(); }
  void ListReset() override {
    list.clear();
    for (std::size_t k = 0; k < model_->LineCount(); ++k) list.push_back(model_->Line(k));
    ++listRefilled;
  }
  void LineAppended() override {
    Require(model_->LineCount() == list.size() + 1, "an appended line is one more line");
    list.push_back(model_->Line(list.size()));
  }
  void ShowWarning(std::string_view text, std::string_view caption) override {
    warnings.emplace_back(std::string(text), std::string(caption));
  }

  std::string box;
  std::string result;
  std::vector<std::string> list;
  int boxReplaced = 0;
  int listRefilled = 0;
  std::vector<std::pair<std::string, std::string>> warnings;

 private:
  const CalculatorModel* model_ = nullptr;
};

// What the calculator must show, kept from the rules alone.
struct Record {
  bool helpShown = true;
  std::vector<std::string> history;
  std::string box;
  std::string result;
  int decimals = -1;
};

// Reads the input front to back; past its end every read gives zeros.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::int32_t Int32() {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits = (bits << 8) | Byte();
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::string Text(std::size_t length) {
    const std::size_t taken = std::min(length, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), taken);
    at_ += taken;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string LeftOfLastEquals(const std::string& line) {
  const std::size_t at = line.rfind('=');
  return at == std::string::npos ? std::string() : line.substr(0, at);
}

// Everything the record says the user sees, and the view's copies, against the model.
void CheckState(const CalculatorModel& model, const ShadowView& view, const Record& record, std::string_view step) {
  Require(model.HelpShown() == record.helpShown, "the view shown is the one the actions lead to", step);
  Require(model.HistoryList() == record.history, "the history holds exactly the lines the requests added", step);
  Require(model.ExpressionText() == record.box, "the expression box holds what the actions put there", step);
  Require(model.ResultText() == record.result, "the result box holds what the actions put there", step);
  Require(model.DecimalsIndex() == record.decimals, "the decimals choice is the one made", step);

  if (record.helpShown) {
    Require(model.LineCount() == kHelpLines, "the help view shows the 36 help lines", step);
    for (std::size_t k = 0; k < kHelpLines; ++k) {
      Require(model.Line(k) == tarvelo::app::HelpLines()[k], "the help view shows the help lines in order", step);
    }
  } else {
    Require(model.LineCount() == record.history.size(), "the history view shows every history line", step);
    for (std::size_t k = 0; k < record.history.size(); ++k) {
      Require(model.Line(k) == record.history[k], "the history view shows the history lines in order", step);
    }
  }
  bool pastTheEnd = false;
  try {
    (void)model.Line(model.LineCount());
  } catch (const std::out_of_range&) {
    pastTheEnd = true;
  }
  Require(pastTheEnd, "a line past the last one is not there", step);

  Require(view.box == model.ExpressionText(), "the view was told of every change of the expression box", step);
  Require(view.result == model.ResultText(), "the view was told of every change of the result box", step);
  Require(view.list.size() == model.LineCount(), "the view's list box has the model's lines", step);
  for (std::size_t k = 0; k < view.list.size(); ++k) {
    Require(view.list[k] == model.Line(k), "the view's list box shows the model's lines", step);
  }
}

void RequireWarnings(const ShadowView& view, std::size_t before, std::string_view text, std::string_view caption,
                     std::string_view step) {
  Require(view.warnings.size() == before + 1, "the request shows exactly one warning", step);
  Require(view.warnings.back().first == text && view.warnings.back().second == caption,
          "the request shows its warning with its caption", step);
}

// A request: the record follows the rules, and the model must agree.
void Calculate(CalculatorModel& model, ShadowView& view, Record& record) {
  const std::size_t warningsBefore = view.warnings.size();
  const int refillsBefore = view.listRefilled;
  const int boxReplacedBefore = view.boxReplaced;
  const std::string typed = record.box;

  std::optional<tarvelo::app::RequestOutcome> outcome;
  try {
    outcome = model.Calculate();
  } catch (const tarvelo::Fault&) {
    // An overflow in the definitions or an invalid rounding ends the request where it is raised:
    // the box is already cleaned and the history shown, and no line is added.
  } catch (const std::exception& e) {
    Fail(std::string("an exception other than an arithmetic fault escaped the request: ") + e.what(), typed);
  }

  if (typed.empty()) {
    Require(outcome == tarvelo::app::RequestOutcome::Empty, "an empty box makes an empty request", typed);
    RequireWarnings(view, warningsBefore, "输入为空，请输入表达式！", "提示", "empty request");
    Require(view.listRefilled == refillsBefore && view.boxReplaced == boxReplacedBefore,
            "an empty request changes nothing but the warning", typed);
    return;
  }

  const std::string cleaned = tarvelo::fuzz::ReferenceClean(typed);
  Require((view.boxReplaced != boxReplacedBefore) == (cleaned != typed),
          "the box is rewritten exactly when cleaning changed its text", typed);
  Require(view.listRefilled > refillsBefore, "a request refills the list box with the history", typed);
  record.box = cleaned;
  record.helpShown = false;
  if (!outcome) {
    Require(view.warnings.size() == warningsBefore, "a request ended by a fault shows no warning of its own", typed);
    return;
  }

  std::string_view expression = cleaned;
  std::optional<std::string> clause;
  if (const std::size_t at = cleaned.find("@@"); at != std::string::npos) {
    clause.emplace(cleaned.substr(at + 2));
    expression = expression.substr(0, at);
  }
  Require(model.HistoryList().size() == record.history.size() + 1, "a request adds exactly one line", typed);
  const std::string& line = model.HistoryList().back();

  if (*outcome == tarvelo::app::RequestOutcome::Failed) {
    RequireWarnings(view, warningsBefore, "表达式输入错误或者超出计算范围！！", "出错", typed);
    const std::string prefix = tarvelo::fuzz::ExpectedHistoryLine(expression, clause, false, "");
    Require(line.starts_with(prefix) && tarvelo::fuzz::IsMessageRun(std::string_view(line).substr(prefix.size())),
            "a failure's line has its form and carries a run of known messages", line);
    record.result.clear();
  } else {
    Require(*outcome == tarvelo::app::RequestOutcome::Succeeded, "a non-empty box is evaluated", typed);
    Require(view.warnings.size() == warningsBefore, "a success shows no warning", typed);
    const std::string& result = model.ResultText();
    int places = 0;
    Require(tarvelo::fuzz::IsNumberText(result, &places), "a success shows a number text", result);
    if (record.decimals >= 0 && record.decimals <= 8) {
      Require(places <= record.decimals, "the result has no more places than the decimals choice", result);
    }
    Require(line == tarvelo::fuzz::ExpectedHistoryLine(expression, clause, true, result),
            "a success's line has its form and carries the result shown", line);
    record.result = result;
  }
  record.history.push_back(line);
}

void Recall(CalculatorModel& model, ShadowView& view, Record& record, std::int64_t index) {
  const int refillsBefore = view.listRefilled;
  const int boxReplacedBefore = view.boxReplaced;
  const std::size_t lines = record.helpShown ? kHelpLines : record.history.size();
  if (index < INT32_MIN || index > INT32_MAX) return;
  model.Recall(static_cast<int>(index));
  Require(view.listRefilled == refillsBefore, "a recall leaves the list box and its selection alone");
  if (index < 0 || static_cast<std::uint64_t>(index) >= lines) {
    Require(view.boxReplaced == boxReplacedBefore, "a recall of no line leaves the expression box alone");
    return;  // and the result box too: CheckState sees it unchanged
  }
  const std::string line = record.helpShown ? std::string(tarvelo::app::HelpLines()[static_cast<std::size_t>(index)])
                                            : record.history[static_cast<std::size_t>(index)];
  const std::string recalled = LeftOfLastEquals(line);
  Require((view.boxReplaced != boxReplacedBefore) == (recalled != record.box),
          "a recall rewrites the box exactly when its text differs", line);
  record.box = recalled;
  record.result.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One engine for the whole run, as in the program: every request must reset what the last left.
  static tarvelo::Engine engine;
  ShadowView view;
  CalculatorModel model(engine, view);
  view.Attach(model);
  // The window fills its list box from the model at creation.
  view.ListReset();
  Record record;
  CheckState(model, view, record, "start");

  Reader in(data, size);
  while (!in.AtEnd()) {
    switch (in.Byte() % 8) {
      case 0: {  // the user replaces the box's text
        record.box = in.Text(in.Byte() % 64);
        view.box = record.box;  // typed into the view's box, which then tells the model
        model.SetExpressionText(record.box);
        break;
      }
      case 1: {  // the user types more at the end
        record.box += in.Text(in.Byte() % 16);
        view.box = record.box;
        model.SetExpressionText(record.box);
        break;
      }
      case 2: Calculate(model, view, record); break;
      case 3: {  // Help
        const int refillsBefore = view.listRefilled;
        model.ToggleHelp();
        record.helpShown = !record.helpShown;
        Require(view.listRefilled > refillsBefore, "Help refills the list box");
        break;
      }
      case 4: {  // Clear
        const int refillsBefore = view.listRefilled;
        model.Clear();
        if (record.helpShown) {
          record.helpShown = false;  // nothing is deleted
        } else {
          record.history.clear();
        }
        Require(view.listRefilled > refillsBefore, "Clear refills the list box");
        break;
      }
      case 5:  // a double click on a line near the top, or just past the last ones
        Recall(model, view, record, static_cast<int>(in.Byte()) - 2);
        break;
      case 6:  // a double click on any index at all
        Recall(model, view, record, in.Int32());
        break;
      case 7: {  // the decimals choice: small values, or any int
        const std::uint8_t kind = in.Byte();
        const int index = kind < 0xF0 ? kind % 13 - 2 : in.Int32();
        model.SetDecimalsIndex(index);
        record.decimals = index >= 0 && index <= 9 ? index : -1;
        break;
      }
    }
    CheckState(model, view, record, record.box);
  }
  return 0;
}
