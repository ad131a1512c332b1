/*
 * Builds one icon from seven bundled PNG sizes, and Qt picks the closest size for each use.
 */
#include "ui/program_icon.h"

namespace tarvelo::ui {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/tarvelo/tarvelo-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace tarvelo::ui
