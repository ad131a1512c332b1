#pragma once
// The calculator as the window shows it, without the window: the expression and result boxes, the
// decimals choice, and the list box with its two views, history and help. Every rule of the
// calculation request and of the Help, Clear and recall actions lives here; the Qt window and the
// terminal program are views on it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo {
class Engine;
}

namespace tarvelo::ui {

// What a front end does when the model changes. Each call comes at the moment its step happens, so
// a view that redraws there shows exactly what the user must see (for instance the failed line
// already in the list while the error box is open).
class CalculatorView {
 public:
  virtual ~CalculatorView() = default;
  // The model replaced the whole expression text (a text box puts its caret at the start).
  virtual void ExpressionReplaced() {}
  // The result text changed.
  virtual void ResultChanged() {}
  // The list box's lines were replaced wholesale; no line is selected.
  virtual void ListReset() {}
  // One line was appended at the end of the list box; the selection and scroll stay.
  virtual void LineAppended() {}
  // A modal warning; returns once the user has closed it.
  virtual void ShowWarning(std::string_view text, std::string_view caption) = 0;
  // The warning of a failed request, with the engine's messages that the history line carries
  // after "出错" (possibly empty). A view that has no use for them shows the plain warning.
  virtual void ShowFailure(std::string_view text, std::string_view caption, std::string_view messages) {
    (void)messages;
    ShowWarning(text, caption);
  }
};

enum class RequestOutcome {
  Empty,      // the expression box was empty: only the warning
  Succeeded,  // a value; the history line holds it
  Failed,     // the history line holds the engine's messages
};

class CalculatorModel {
 public:
  // The state after the window's creation: help shown, empty history, empty boxes, no decimals item.
  CalculatorModel(Engine& engine, CalculatorView& view);

  // The expression box.
  const std::string& ExpressionText() const { return expression_; }
  void SetExpressionText(std::string text) { expression_ = std::move(text); }  // the user typed
  // The result box.
  const std::string& ResultText() const { return result_; }
  // The decimals choice: -1 (nothing selected) or 0..9, the index into DecimalsItems(); any other
  // index is taken as nothing selected. Read only after a successful evaluation.
  int DecimalsIndex() const { return decimals_; }
  void SetDecimalsIndex(int index);

  // The list box: the help lines while HelpShown(), else the lines of HistoryList() themselves (the
  // history view holds no copy, so no action costs time in proportion to the history's length,
  // except Clear, which releases it). Line() throws std::out_of_range for index >= LineCount().
  bool HelpShown() const { return helpShown_; }
  const std::vector<std::string>& HistoryList() const { return history_; }
  std::size_t LineCount() const;
  const std::string& Line(std::size_t index) const;

  // Calculate (button or Enter in the expression box). In order: an empty box only warns; the text
  // is cleaned and written back when that changed it; the history view is shown (ListReset, even
  // when it already was); the symbols are reset and the clause after the first "@@" defined; then
  // on success the result box is set and the line appended, and on failure the line is appended,
  // the warning shown and the result box emptied. A tarvelo::Fault that still escapes the engine is
  // not caught: the request ends where it was raised, and what it did before stays done.
  RequestOutcome Calculate();
  // Help button: toggles between the help and the history.
  void ToggleHelp();
  // Clear button: empties the history, or only brings it back while the help is shown.
  void Clear();
  // Double click on line index: the line's text left of its last "=" (empty when it has none) goes
  // to the expression box and the result box is emptied, in either view. index -1 (no line
  // selected), or any index past the last line, does nothing.
  void Recall(int index);

 private:
  void ReplaceExpression(std::string text);
  void ReplaceResult(std::string text);
  void ShowHistory();
  void AppendHistoryLine(std::string line);

  Engine& engine_;
  CalculatorView& view_;
  std::string expression_;
  std::string result_;
  int decimals_ = -1;
  bool helpShown_ = true;
  std::vector<std::string> history_;
};

}  // namespace tarvelo::ui
