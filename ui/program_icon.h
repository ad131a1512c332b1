#pragma once
// The program's icon, from the executable's own resources: the window shows it wherever it runs
// from, the build tree included.

#include <QIcon>

namespace tarvelo::ui {

// 16 and 24 px are drawn for their size; the larger ones are the scalable drawing rendered.
QIcon ProgramIcon();

}  // namespace tarvelo::ui
