/*
 * Gives the history list a context menu and a Ctrl+C shortcut, both acting on the selected line.
 * Popup sets the actions' enabled states from SelectedLine before showing the menu, and each
 * handler reads the selection again when it runs. The historyShown callback limits value copying
 * to history lines, and recalling is left to the callback passed in.
 */
#include "ui/history_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <utility>

namespace tarvelo::ui {

namespace {

// Writes to the system clipboard, not the mouse selection buffer.
void ToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard); }

}  // namespace

QString HistoryLineValue(const QString& line) {
  // Neither a value nor the engine's messages hold "=": the last one is the line's separator.
  const qsizetype equals = line.lastIndexOf(u'=');
  // For example "1+2 = 3" gives "3"; a line without "=" gives a null string.
  if (equals < 0) return QString();
  const QString value = line.mid(equals + 1).trimmed();
  // A failure line's text after its "=" starts with the error marker, so it yields no value.
  return value.startsWith(QStringLiteral("出错")) ? QString() : value;
}

HistoryMenu::HistoryMenu(QAbstractItemView& list, std::function<bool()> historyShown, std::function<void()> recall)
    : QObject(&list), list_(list), historyShown_(std::move(historyShown)), recallSelected_(std::move(recall)) {
  menu_ = new QMenu(&list);
  menu_->setObjectName(QStringLiteral("historyMenu"));
  copyLine_ = menu_->addAction(QStringLiteral("复制此行"), this, &HistoryMenu::CopyLine);
  copyLine_->setObjectName(QStringLiteral("copyLine"));
  copyLine_->setShortcut(QKeySequence::Copy);
  // Here the shortcut is only a hint shown in the menu; Ctrl+C in the list is handled by the
  // list's own action below.
  copyLine_->setShortcutContext(Qt::WidgetShortcut);
  copyValue_ = menu_->addAction(QStringLiteral("复制结果"), this, &HistoryMenu::CopyValue);
  copyValue_->setObjectName(QStringLiteral("copyValue"));
  menu_->addSeparator();
  recall_ = menu_->addAction(QStringLiteral("重新编辑表达式"), this, [this] {
    // The selection is checked again when triggered, so recall never runs with no line selected.
    if (!SelectedLine().isNull()) recallSelected_();
  });
  recall_->setObjectName(QStringLiteral("recallExpression"));

  // Ctrl+C while the list has the focus copies the selected line. An action of its own, so that the
  // menu's enabled states, set for the line it opened on, never switch it off.
  auto* copyKey = new QAction(this);
  copyKey->setShortcut(QKeySequence::Copy);
  copyKey->setShortcutContext(Qt::WidgetShortcut);
  connect(copyKey, &QAction::triggered, this, &HistoryMenu::CopyLine);
  list_.addAction(copyKey);
  list_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&list_, &QWidget::customContextMenuRequested, this, &HistoryMenu::Popup);
}

void HistoryMenu::Popup(const QPoint& at) {
  UpdateActions();
  // The requested point is in viewport coordinates, so it is mapped from the viewport to the
  // screen.
  menu_->popup(list_.viewport()->mapToGlobal(at));
}

QString HistoryMenu::SelectedLine() const {
  const QItemSelectionModel* selection = list_.selectionModel();
  // A list with no selection model yet has no selected line.
  if (selection == nullptr) return QString();
  const QModelIndexList selected = selection->selectedIndexes();
  if (selected.isEmpty()) return QString();
  QString line = selected.front().data(Qt::DisplayRole).toString();
  if (line.isNull()) line = QLatin1String("");  // an empty line is still a line
  return line;
}

void HistoryMenu::UpdateActions() {
  const QString line = SelectedLine();
  copyLine_->setEnabled(!line.isNull());
  // A value can be copied only from history lines, not the help, and only when the line has a
  // nonempty value.
  copyValue_->setEnabled(!line.isNull() && historyShown_() && !HistoryLineValue(line).isEmpty());
  recall_->setEnabled(!line.isNull());
}

void HistoryMenu::CopyLine() {
  const QString line = SelectedLine();
  if (!line.isNull()) ToClipboard(line);
}

void HistoryMenu::CopyValue() {
  const QString line = SelectedLine();
  // UpdateActions' conditions are checked again, since this runs with the selection as it is when
  // triggered.
  if (line.isNull() || !historyShown_()) return;
  const QString value = HistoryLineValue(line);
  if (!value.isEmpty()) ToClipboard(value);
}

}  // namespace tarvelo::ui
