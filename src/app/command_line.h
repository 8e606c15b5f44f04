#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tintara::app {

inline constexpr char kSetupSwitch[] = "-setupkovafiles";
inline constexpr char kUnsetupSwitch[] = "-unsetupkovafiles";
inline constexpr char kLinkScheme[] = "kovatp:";

enum class StartKind {
    Register,     // "-setupkovafiles": register, then end
    Unregister,   // "-unsetupkovafiles": remove the registration, then end
    LinkInstall,  // a kovatp: link
    FileInstall,  // the path of an existing file or folder
    Normal,
};

struct CommandLine {
    QString switchForm;    // blanks around it removed, lower case
    QString argumentForm;  // one pair of enclosing double quotes removed
    StartKind kind = StartKind::Normal;
};

// The program's arguments as the one command-line text they stand for.
QString joinArguments(const QStringList& arguments);

// What a command line asks for; fileExists tells whether a file or folder is at a path.
CommandLine readCommandLine(const QString& line, const std::function<bool(const QString&)>& fileExists);

}  // namespace tintara::app
