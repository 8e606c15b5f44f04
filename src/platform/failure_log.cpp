#include "platform/failure_log.h"

#include <QCoreApplication>

#include <cstdio>

namespace tintara::platform {

namespace {

// One line, whatever the reason holds: a line break would split the entry.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

void LogFailure(const Failure& failure) {
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty()) program = QStringLiteral("tintara3");
    QString line = program + QStringLiteral(": ") + failure.operation;
    if (!failure.file.isEmpty()) line += QLatin1Char(' ') + failure.file;
    line += QStringLiteral(": ") + (failure.reason.isEmpty() ? QStringLiteral("unknown reason") : failure.reason);
    std::fprintf(stderr, "%s\n", oneLine(line).toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace tintara::platform
