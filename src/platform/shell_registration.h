#pragma once

#include <QString>

namespace tintara::platform {

// Makes the program the desktop's handler of ".kova" template files ("Tintara
// Template") and of "kovatp:" links ("URL:Tintara Transfer Protocol"), started
// as the quoted executable path followed by the opened file or link. Written
// the same at every start, so the entries follow the executable that started
// last. Every failing step is passed over and nothing is reported.
//
// Linux and other freedesktop desktops: a desktop entry and a shared-mime-info
// package in the user's data folder, and the default-application lines in the
// user's mimeapps.list. Windows: the keys under HKEY_CLASSES_ROOT.
void SetupKOVATP(const QString& executablePath);

// Removes exactly what SetupKOVATP writes; whatever else is there stays.
void UnSetupKOVATP();

}  // namespace tintara::platform
