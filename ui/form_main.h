#pragma once
// The calculator window FormMain: the twelve controls under their designer names, bound to a
// CalculatorModel. Every rule of the request, Help, Clear and recall lives in the model; the window
// pushes what the user typed and chose into it, runs its actions from the buttons, keys and the
// list box, and redraws what the model reports as changed.
//
// Keyboard: Enter in the expression box calculates and then still inserts its line break; Esc
// there does nothing. Elsewhere Enter clicks the focused button, or Calculate when no button has
// the focus, and Esc clicks Clear; the open decimals list keeps Enter and Esc to close itself.
//
// Around that: the history list's context menu and Ctrl+C (HistoryMenu), tooltips on lines wider
// than the list (HistoryToolTips), the failure warning's details (the engine's messages), each
// box's accessible name from its label, and the program's icon.
//
// A std::exception that escapes one of the handlers is shown in the general error report (an
// error box captioned "Tarvelo") and ends only that handler; the window goes on working.

#include <QWidget>
#include <memory>

#include "app/calculator_model.h"
#include "engine/engine.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

namespace tarvelo::ui {
class ListBoxModel;
class MessageBoxes;
}  // namespace tarvelo::ui

class TFormMain : public QWidget, private tarvelo::app::CalculatorView {
  Q_OBJECT
 public:
  // The message boxes are QMessageBox.
  explicit TFormMain(QWidget* parent = nullptr);
  // The message boxes go through boxes (tests watch them there).
  explicit TFormMain(std::unique_ptr<tarvelo::ui::MessageBoxes> boxes, QWidget* parent = nullptr);
  ~TFormMain() override;

  // The controls, owned by the window, in their designed order.
  QPushButton* BitBtn_Calc = nullptr;  // Calculate; Enter clicks it outside the other buttons
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* edtResult = nullptr;  // the result box, read-only
  QLabel* Label3 = nullptr;
  QListView* lb_caclHistory = nullptr;  // the history or the help text
  QLabel* Label4 = nullptr;             // credit line
  QLabel* Label5 = nullptr;             // contact line
  QPushButton* BitBtn1 = nullptr;       // Clear; Esc clicks it
  QPushButton* BitBtn3 = nullptr;       // Help
  QComboBox* cb_decimal = nullptr;      // the decimals choice
  QPlainTextEdit* Memo_Exp = nullptr;   // the expression box

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void BitBtn_CalcClick();
  void BitBtn3Click();
  void BitBtn1Click();
  void lb_caclHistoryDblClick();

 private:
  void CreateControls();
  void FormCreate();
  void FormShow();
  void FormDestroy();
  // key is the typed character; the handler sets it to 0 when the box must not take it.
  void Memo_ExpKeyPress(QChar& key);
  // Refills the list box from the model (the help text while the model shows it).
  void ShowHelp();

  // The request itself, without the error report around it.
  void Calculate();
  // The model's expression becomes the box's text as the user left it.
  void PushExpression();
  // Runs a handler body; a std::exception from it goes to the general error report. Returns
  // whether the body ran to its end.
  template <class Body>
  bool Guarded(Body&& body);

  // CalculatorView
  void ExpressionReplaced() override;
  void ResultChanged() override;
  void ListReset() override;
  void LineAppended() override;
  void ShowWarning(std::string_view text, std::string_view caption) override;
  void ShowFailure(std::string_view text, std::string_view caption, std::string_view messages) override;

  tarvelo::Engine engine_;
  std::unique_ptr<tarvelo::ui::MessageBoxes> boxes_;
  std::unique_ptr<tarvelo::app::CalculatorModel> model_;
  std::unique_ptr<tarvelo::ui::ListBoxModel> listBox_;
};
