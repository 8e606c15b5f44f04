#pragma once

#include <QString>

namespace tintara::app {

// What `--help` prints: the arguments and switches the program takes, one line each.
QString usageText(const QString& programName);

}  // namespace tintara::app
