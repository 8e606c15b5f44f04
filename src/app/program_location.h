#pragma once

#include <QString>

namespace tintara::app {

// Where the program keeps its templates (the program folder, with NewTemplates
// inside it) and the name it goes by (the settings store's application name).
struct ProgramLocation {
    QString folder;  // no separator at the end
    QString name;
    // The running executable, which the desktop registration starts; empty when
    // there is none to register (the program is then neither registered nor removed).
    QString executable{};
};

// The running executable's folder when the user can write to it (a built tree or
// an unpacked archive); otherwise dataFolder, which is filled with the templates
// that lie beside the executable when it is first made.
QString chooseProgramFolder(const QString& executableFolder, const QString& dataFolder);

// The running program's location: its executable's name without extension and
// the folder chosen above, with the user's data folder for the program as dataFolder.
ProgramLocation locateProgram();

// folder, the separator, name.
QString joinPath(const QString& folder, const QString& name);

}  // namespace tintara::app
