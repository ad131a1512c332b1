#include "ui/message_boxes.h"

#include <QMessageBox>

namespace tarvelo::ui {

void QtMessageBoxes::Warning(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox::warning(parent, caption, text);
}

void QtMessageBoxes::DetailedWarning(QWidget* parent, const QString& text, const QString& caption,
                                     const QString& details) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
  box.setDetailedText(details);  // empty: no details button
  box.exec();
}

void QtMessageBoxes::Error(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox::critical(parent, caption, text);
}

QString ErrorReportText(std::string_view message) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  // Bytes compare unsigned: a message ending in a non-ASCII character gets the stop too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
    text += QLatin1Char('.');
  return text;
}

}  // namespace tarvelo::ui
