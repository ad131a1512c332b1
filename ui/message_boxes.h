#pragma once
// The window's modal message boxes, behind a small interface so that tests can watch them open.

#include <QString>
#include <string_view>

class QWidget;

namespace tarvelo::ui {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A warning with a single OK button; returns once the user has closed it.
  virtual void Warning(QWidget* parent, const QString& text, const QString& caption) = 0;
  // The same warning offering details that the user can unfold (none when details is empty).
  virtual void DetailedWarning(QWidget* parent, const QString& text, const QString& caption, const QString& details) {
    (void)details;
    Warning(parent, text, caption);
  }
  // An error with a single OK button: the general error report. Returns once it is closed.
  virtual void Error(QWidget* parent, const QString& text, const QString& caption) = 0;
};

// The real boxes: QMessageBox, modal to every window of the application.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void Warning(QWidget* parent, const QString& text, const QString& caption) override;
  void DetailedWarning(QWidget* parent, const QString& text, const QString& caption, const QString& details) override;
  void Error(QWidget* parent, const QString& text, const QString& caption) override;
};

// The caption of the general error report: the application's title.
inline constexpr std::string_view kErrorReportCaption = "Tarvelo";

// The text of the general error report for a fault's message: the message, with a full stop added
// when its last character sorts after "." (so "...operation" gets one and "...(-1)" does not).
QString ErrorReportText(std::string_view message);

}  // namespace tarvelo::ui
