#pragma once

#include <QString>

class QWidget;

namespace tintara::platform {

class Platform;

// The outcome of an open or save dialog: the full path when the user confirmed.
struct DialogChoice {
    bool confirmed = false;
    QString path;
};

// Qt's filter form of a "name|pattern;pattern|name|pattern" filter: each entry
// "name (pattern pattern)", the name as given (the dialogs show only that) and
// the patterns matching any letter case ("*.[jJ][pP][gG]"), entries joined by ";;".
QString ConvertFilter(const QString& filter);

// Shows the open (open true) or save dialog. Both start in the folder of the last
// confirmed choice; the save dialog asks nothing before replacing a file, and a
// name typed without an extension gets defaultExtension. A chosen path that names
// no file is reported as a dialog error and counts as not confirmed.
DialogChoice CD_ShowOpen_Save(Platform& platform, QWidget* owner, const QString& initialFileName,
                              const QString& defaultExtension, const QString& title, const QString& filter,
                              bool open);

// Dialog error codes that can still arise here.
inline constexpr int kDialogNoError = 0;
inline constexpr int kDialogInvalidFileName = 0x3002;

// The description of a dialog error code ("Unknown Error" for codes we do not know).
QString DialogErrorDescription(int code);

// False for kDialogNoError; otherwise true, and with show the warning box that
// names the failing function and the error.
bool ReportDialogError(Platform& platform, QWidget* owner, int code, bool show, const QString& functionName);

}  // namespace tintara::platform
