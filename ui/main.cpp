// tarvelo: the calculator window.

#include <QApplication>
#include <exception>

#include "ui/form_main.h"
#include "ui/message_boxes.h"
#include "ui/qt_chinese_texts.h"

namespace {

// The window's handlers report their own faults; this catches whatever else escapes an event, so
// that the program shows it and goes on instead of ending.
class Application final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& fault) {
      const std::string_view caption = tarvelo::ui::kErrorReportCaption;
      tarvelo::ui::QtMessageBoxes().Error(activeWindow(), tarvelo::ui::ErrorReportText(fault.what()),
                                          QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
      return false;
    }
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  Application app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarvelo.Tarvelo"));
  tarvelo::ui::InstallQtChineseTexts(app);  // without them Qt's own texts stay English
  TFormMain FormMain;
  FormMain.show();
  return app.exec();
}
