#pragma once

#include <QString>

namespace tintara::platform {

// The fixed failure messages ("An error has occurred!", "Unable to work.",
// "Failed to work.", the start failure) name no cause. Each failure behind one
// also writes one line to standard error, "<program>: <operation> <file>:
// <reason>" (without a file: "<program>: <operation>: <reason>"), so that a
// user or a bug report can tell what went wrong.
struct Failure {
    QString operation;  // what was being done: "saving the texture", "starting"
    QString file;       // the file it was done to; may be empty
    QString reason;     // the system's (or the library's) reason
};

void LogFailure(const Failure& failure);

}  // namespace tintara::platform
