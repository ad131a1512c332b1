#include "ui/form_main.h"

TFormMain::TFormMain(QWidget* parent) : QWidget(parent) {}
