#pragma once
// What a user does with a history line besides the double click: a context menu that copies the
// line, copies its value or recalls its expression, and Ctrl+C that copies the line. Each acts on
// the selected line (a right click selects the line under it first). What is copied is the line's
// text as the list shows it, as plain text.

#include <QObject>
#include <QString>
#include <functional>

class QAbstractItemView;
class QAction;
class QMenu;
class QPoint;

namespace tarvelo::ui {

// The value of a success history line: the text after its last "=" without the blanks around it.
// Empty for a failure line (its text there starts with "出错") and for a line without "=".
QString HistoryLineValue(const QString& line);

class HistoryMenu final : public QObject {
  Q_OBJECT
 public:
  // historyShown tells whether the list holds history lines (not the help); recall does exactly
  // what a double click on the selected line does. The menu and its actions belong to list.
  HistoryMenu(QAbstractItemView& list, std::function<bool()> historyShown, std::function<void()> recall);

  // Opens the menu at a point of the list's viewport, its actions enabled for the selected line.
  void Popup(const QPoint& at);
  QMenu& Menu() { return *menu_; }
  QAction& CopyLineAction() { return *copyLine_; }
  QAction& CopyValueAction() { return *copyValue_; }
  QAction& RecallAction() { return *recall_; }

 private:
  // The selected line's text; null when no line is selected.
  QString SelectedLine() const;
  void UpdateActions();
  void CopyLine();
  void CopyValue();

  QAbstractItemView& list_;
  std::function<bool()> historyShown_;
  std::function<void()> recallSelected_;
  QMenu* menu_ = nullptr;
  QAction* copyLine_ = nullptr;
  QAction* copyValue_ = nullptr;
  QAction* recall_ = nullptr;
};

}  // namespace tarvelo::ui
