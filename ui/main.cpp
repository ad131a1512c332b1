#include <QApplication>

#include "ui/form_main.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  TFormMain FormMain;
  FormMain.show();
  return app.exec();
}
