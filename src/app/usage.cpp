/*
 * Builds the help text from fixed lines, with the program's name as the only variable part.
 */
#include "app/usage.h"

namespace tintara::app {

QString usageText(const QString& programName) {
    // For the name "tintara" the first line is "Usage: tintara [argument]". The text ends with its
    // own line break.
    return QStringLiteral("Usage: ") + programName + QStringLiteral(" [argument]\n") +
           QStringLiteral(
               "  (none)              open the last template, at the last part\n"
               "  FILE.kova           install the template file, then end; one already in the program folder opens\n"
               "  kovatp:LINK         download and install the template the link names, then end\n"
               "  -setupkovafiles     register the program for .kova files and kovatp: links, then end\n"
               "  -unsetupkovafiles   remove that registration, then end\n"
               "  --version           print the version and end\n"
               "  --help              print this text and end\n");
}

}  // namespace tintara::app
