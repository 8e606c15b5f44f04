#pragma once

// The lines a call writes to standard error for failures ("<program>: ..."),
// without the platform's own warnings.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace tintara::testing {

inline QStringList failureLinesOf(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    const QString written = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr());
    const QString prefix = QCoreApplication::applicationName() + QStringLiteral(": ");
    QStringList lines;
    for (const QString& line : written.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(prefix)) lines << line.mid(prefix.size());
    return lines;
}

}  // namespace tintara::testing
