#pragma once

#include <QStringList>

namespace tintara::app {

// The program's arguments with each local file:// address (what a desktop may
// pass for the opened file) turned into its path; everything else as it came.
QStringList desktopArguments(const QStringList& arguments);

}  // namespace tintara::app
