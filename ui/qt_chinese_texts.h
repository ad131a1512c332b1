#pragma once
// Qt's own texts (the message boxes' buttons, the text boxes' context menus, …) in Chinese whatever
// the system's locale, since every other text of the window is Chinese.

class QCoreApplication;

namespace tarvelo::ui {

// Loads Qt's Simplified Chinese translation (qtbase_zh_CN, from Qt's translations folder; Debian's
// qt6-translations-l10n) into app. Returns false when it is not installed: Qt's texts then stay in
// English and everything else works as before.
bool InstallQtChineseTexts(QCoreApplication& app);

}  // namespace tarvelo::ui
