/*
 * Sorts the start-up text into one StartKind. readCommandLine makes two readings of the same line,
 * a trimmed lower-case one for the switches and an unquoted one for links and paths, and the first
 * test that matches decides. A line that fits none keeps the default, Normal.
 */
#include "app/command_line.h"

namespace tintara::app {

namespace {

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

QString argumentForm(const QString& line) {
    // The size check keeps a lone quote as it is, since it would be both front and back. The line
    // "a b.kova" in quotes gives a b.kova, but a blank after the closing quote leaves the line
    // unchanged.
    if (line.size() >= 2 && line.front() == QLatin1Char('"') && line.back() == QLatin1Char('"'))
        return line.mid(1, line.size() - 2);
    return line;
}

}  // namespace

QString joinArguments(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

CommandLine readCommandLine(const QString& line, const std::function<bool(const QString&)>& fileExists) {
    CommandLine result;
    result.switchForm = trimBlanks(line).toLower();
    result.argumentForm = argumentForm(line);
    if (result.switchForm == QLatin1String(kSetupSwitch))
        result.kind = StartKind::Register;
    else if (result.switchForm == QLatin1String(kUnsetupSwitch))
        result.kind = StartKind::Unregister;
    else if (result.argumentForm.startsWith(QLatin1String(kLinkScheme), Qt::CaseSensitive))
        result.kind = StartKind::LinkInstall;
    else if (!result.argumentForm.isEmpty() && fileExists(result.argumentForm))
        result.kind = StartKind::FileInstall;
    return result;
}

}  // namespace tintara::app
