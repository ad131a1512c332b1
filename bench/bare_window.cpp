// The reference for the window's start: a bare Qt 6 Widgets window with the calculator's twelve
// controls, at the same places and sizes, with the same captions, the ten decimals items and the 36
// help lines in its list, written the plain way (a QStringListModel, the default font, palette and
// style) and with no engine, model or handler behind it. What Tarvelo takes beyond this is its own.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <QStyle>
#include <QWidget>

#include "app/help_text.h"
#include "tarvelo/version.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tarvelo V" TARVELO_VERSION));
  window.setFixedSize(562, 380);
  window.move(675, 179);
  QStyle* const look = window.style();

  auto* calculate = new QPushButton(look->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("计算"), &window);
  calculate->setGeometry(476, 80, 81, 25);
  (new QLabel(QStringLiteral("计算表达式："), &window))->setGeometry(6, 14, 83, 13);
  (new QLabel(QStringLiteral("计算历史："), &window))->setGeometry(6, 113, 60, 13);
  auto* result = new QLineEdit(&window);
  result->setGeometry(88, 78, 277, 28);
  result->setReadOnly(true);
  (new QLabel(QStringLiteral("计算结果："), &window))->setGeometry(6, 82, 60, 13);

  QStringList helpLines;
  for (std::string_view line : tarvelo::app::HelpLines()) {
    helpLines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
  QStringListModel lines(helpLines);
  auto* list = new QListView(&window);
  list->setGeometry(6, 132, 551, 209);
  list->setModel(&lines);

  (new QLabel(QStringLiteral("Tarvelo team"), &window))->setGeometry(16, 346, 112, 16);
  (new QLabel(QStringLiteral("Feedback: issue tracker"), &window))->setGeometry(16, 363, 192, 16);
  (new QPushButton(look->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("清除"), &window))
      ->setGeometry(476, 348, 81, 25);
  (new QPushButton(look->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("帮助"), &window))
      ->setGeometry(380, 348, 81, 25);
  auto* decimals = new QComboBox(&window);
  decimals->setGeometry(380, 80, 89, 24);
  decimals->addItems({QStringLiteral("无小数"), QStringLiteral("1位小数"), QStringLiteral("2位小数"),
                      QStringLiteral("3位小数"), QStringLiteral("4位小数"), QStringLiteral("5位小数"),
                      QStringLiteral("6位小数"), QStringLiteral("7位小数"), QStringLiteral("8位小数"),
                      QStringLiteral("准确值")});
  decimals->setCurrentIndex(-1);
  auto* expression = new QPlainTextEdit(&window);
  expression->setGeometry(88, 12, 465, 57);

  window.show();
  expression->setFocus();
  return app.exec();
}
