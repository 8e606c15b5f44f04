#pragma once

#include <QString>

#include <optional>

namespace tintara::app {

// The web address of a "kovatp:" link: backslashes become "/", the scheme's
// seven characters give way to "http:".
QString linkAddress(const QString& link);

// The file name a downloaded template is installed under: the last segment of
// the address's path (after its last "/" once a query or fragment is cut off). The segment comes
// from the web, so nothing is given for a name that is empty, "." or "..",
// holds a control character or a separator, or would otherwise not name a file
// right inside the program folder.
std::optional<QString> linkInstalledName(const QString& address);

}  // namespace tintara::app
