#include "ui/expression_wrap.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace tarvelo::ui {

namespace {

bool IsHuge(const QPlainTextEdit& box) {
  // characterCount() counts the paragraph separator at the end too; the difference does not matter.
  return box.document()->characterCount() > kWordWrapLimit;
}

void MatchWrapToLength(QPlainTextEdit& box) {
  const QTextOption::WrapMode mode =
      IsHuge(box) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (box.wordWrapMode() != mode) box.setWordWrapMode(mode);
}

}  // namespace

void WrapByLength(QPlainTextEdit& box) {
  // The document announces a change before its layout hears of it, and the connection is direct,
  // so a text that grows huge is laid out in one pass from the start. Going back to word
  // boundaries waits until the event is over: setPlainText() first empties the box and then lays
  // the new text out before it announces it, so a huge text that replaces a huge text must find
  // the box still breaking anywhere.
  QObject::connect(
      box.document(), &QTextDocument::contentsChange, &box,
      [&box](int, int, int) {
        if (IsHuge(box)) {
          MatchWrapToLength(box);
        } else if (box.wordWrapMode() == QTextOption::WrapAnywhere) {
          QMetaObject::invokeMethod(
              &box, [&box] { MatchWrapToLength(box); }, Qt::QueuedConnection);
        }
      },
      Qt::DirectConnection);
  MatchWrapToLength(box);
}

}  // namespace tarvelo::ui
