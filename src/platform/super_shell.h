#pragma once

#include <QString>

namespace tintara::platform {

class Platform;

// Opens a web address in the user's browser. Blanks around it are dropped.
// Only http and https addresses with a host are opened: the addresses come from
// templates off the web, and nothing they hold may start a program or open a
// local file. True when the desktop accepted the request.
bool SuperShell(Platform& platform, const QString& target);

}  // namespace tintara::platform
