#pragma once

class QCoreApplication;

namespace telsom {

// Makes Qt's own texts Dutch (the file dialog and its menus, the buttons of message
// boxes, the names of keys), whatever the system's language: the window is Dutch by
// design. Qt's translations come from the system (Debian: qt6-translations-l10n);
// without them Qt's texts stay English. Returns whether they were found.
bool InstallDutchTranslations(QCoreApplication& app);

} // namespace telsom
