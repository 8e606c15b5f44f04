#include "platform/common_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <new>

#include "platform/platform.h"

namespace tintara::platform {

namespace {

const QString kFunctionName = QStringLiteral("DLG_GetOpenFileName");  // after either dialog

// "*.jpg" -> "*.[jJ][pP][gG]": the pattern matches in any letter case, also in
// dialogs (such as some native ones) that compare names exactly.
QString anyLetterCase(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += u'[' + c.toLower() + c.toUpper() + u']';
        else
            out += c;
    }
    return out;
}

QStringList patternsOf(const QString& patterns) {
    QStringList out;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString form = anyLetterCase(pattern.trimmed().toLower());
        if (!form.isEmpty() && !out.contains(form)) out.append(form);
    }
    return out;
}

// A confirmed path must name a file, not a folder or nothing.
bool namesAFile(const QString& path) {
    QFileInfo info(path);
    return !path.isEmpty() && !path.contains(QChar(0)) && !info.fileName().isEmpty() && !info.isDir();
}

void reportOwnFailure(Platform& platform, QWidget* owner, int number, const QString& description) {
    platform.message(owner, MessageIcon::Warning, MessageButtons::Ok,
                     QCoreApplication::applicationName() +
                         QStringLiteral(" encountered the following error in the CD_ShowOpen_Save function:\n\n"
                                        "Error Number = ") +
                         QString::number(number) + QStringLiteral("\nError Description = ") + description,
                     QStringLiteral("  Error  -  ") + description);
}

}  // namespace

QString ConvertFilter(const QString& filter) {
    const QStringList items = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QStringList patterns = patternsOf(items[i + 1]);
        if (patterns.isEmpty()) continue;
        // The dialog shows the name as given and matches the patterns after it.
        entries.append(items[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return entries.join(QStringLiteral(";;"));
}

DialogChoice CD_ShowOpen_Save(Platform& platform, QWidget* owner, const QString& initialFileName,
                              const QString& defaultExtension, const QString& title, const QString& filter,
                              bool open) {
    std::optional<QString> chosen;
    try {
        FileDialogRequest request;
        request.title = title;
        request.filter = ConvertFilter(filter);
        request.defaultSuffix = defaultExtension;
        request.initialFile = initialFileName;
        chosen = open ? platform.openFileName(owner, request) : platform.saveFileName(owner, request);
    } catch (const std::bad_alloc&) {
        reportOwnFailure(platform, owner, 7, QStringLiteral("Out of memory"));
        return {};
    }
    const int error = chosen && !namesAFile(*chosen) ? kDialogInvalidFileName : kDialogNoError;
    if (ReportDialogError(platform, owner, error, true, kFunctionName) || !chosen) return {};
    return {true, *chosen};
}

QString DialogErrorDescription(int code) {
    switch (code) {
    case kDialogInvalidFileName: return QStringLiteral("A filename is invalid.");
    default: return QStringLiteral("Unknown Error");
    }
}

bool ReportDialogError(Platform& platform, QWidget* owner, int code, bool show, const QString& functionName) {
    if (code == kDialogNoError) return false;
    if (show) {
        platform.message(owner, MessageIcon::Warning, MessageButtons::Ok,
                         QStringLiteral("COMDLG32.DLL encountered the following error while calling the '") +
                             functionName + QStringLiteral("' function:\n\nError Number = ") +
                             QString::number(code) + QStringLiteral("\nError Description = ") +
                             DialogErrorDescription(code),
                         QStringLiteral("  Common Dialog Error"));
    }
    return true;
}

}  // namespace tintara::platform
