#pragma once
// The calculator window (not built yet).

#include <QWidget>

class TFormMain : public QWidget {
  Q_OBJECT
 public:
  explicit TFormMain(QWidget* parent = nullptr);
};
