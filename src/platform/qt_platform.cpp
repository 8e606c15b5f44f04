#include "platform/qt_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include "platform/download_progress_window.h"
#include "platform/title.h"

namespace tintara::platform {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Closed with the window's close box or Escape: the way out the buttons offer.
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
    }
}

// Where a dialog starts before the user has confirmed a folder: the user's
// pictures folder, or the home folder where there is none.
QString firstDialogFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

// The extension a name typed without one gets under a Qt name filter: that of
// its first pattern when it names one ("Bitmap Files (*.[bB][mM][pP])": "bmp"),
// otherwise the request's own.
QString suffixForFilter(const QString& nameFilter, const QString& fallback) {
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    if (open < 0 || close < open) return fallback;
    const QString first = nameFilter.mid(open + 1, close - open - 1).section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (!first.startsWith(QLatin1String("*."))) return fallback;
    // "[bB]" stands for the letter b.
    QString suffix = first.mid(2);
    suffix.replace(QRegularExpression(QStringLiteral("\\[(\\w)\\w\\]")), QStringLiteral("\\1"));
    if (suffix.isEmpty() || suffix.contains(u'*') || suffix.contains(u'?') || suffix.contains(u'[')) return fallback;
    return suffix.toLower();
}

// Custom colour k is the k-th place of the dialog's two rows of eight, read line
// by line (as the replace-colour dialog shows them); Qt numbers its places
// column by column.
int qtCustomColourIndex(int k) { return (k / 8) + 2 * (k % 8); }

}  // namespace

QtPlatform::QtPlatform() {
    // Wayland gives no program the screen or global window places.
    ownWindowsOnly_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    watchScreen(QGuiApplication::primaryScreen());
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        watchScreen(screen);
        if (screen) emit screenGeometryChanged(screen->geometry());
    });
}

void QtPlatform::watchScreen(QScreen* screen) {
    if (screen_) disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    if (screen_) connect(screen_, &QScreen::geometryChanged, this, &Platform::screenGeometryChanged);
}

MessageAnswer QtPlatform::message(QWidget* owner, MessageIcon icon, MessageButtons buttons,
                                  const QString& text, const QString& title) {
    QMessageBox box(qtIcon(icon), title.isEmpty() ? QString::fromLatin1(kAppTitle) : title, text,
                    qtButtons(buttons), owner);
    box.setTextFormat(Qt::PlainText);  // shown exactly as sent, never as markup
    return answerOf(box.exec(), buttons);
}

std::optional<QColor> QtPlatform::chooseColour(QWidget* owner, const QColor& initial,
                                               CustomColours& customColours) {
    for (int k = 0; k < 16; ++k) QColorDialog::setCustomColor(qtCustomColourIndex(k), customColours[std::size_t(k)]);
    // The native dialogs ignore the custom colours.
    QColor chosen = QColorDialog::getColor(initial, owner, QString(), QColorDialog::DontUseNativeDialog);
    for (int k = 0; k < 16; ++k) customColours[std::size_t(k)] = QColorDialog::customColor(qtCustomColourIndex(k));
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtPlatform::fileDialog(QWidget* owner, const FileDialogRequest& request, bool open) {
    QFileDialog dialog(owner, request.title, lastFolder_.isEmpty() ? firstDialogFolder() : lastFolder_,
                       request.filter);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the caller asks
    dialog.setOption(QFileDialog::HideNameFilterDetails);  // the names, not the any-case patterns
    if (!request.initialFile.isEmpty()) dialog.selectFile(request.initialFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dialog.selectedFiles().constFirst();
    // A name typed without an extension gets the chosen file type's, so that a
    // name saved under "Bitmap Files" ends in ".bmp"; the open dialog keeps a
    // file that exists as it is named.
    const QFileInfo typed(path);
    const QString suffix = suffixForFilter(dialog.selectedNameFilter(), request.defaultSuffix);
    if (!suffix.isEmpty() && !typed.fileName().contains(u'.') && !typed.isDir() && !(open && typed.exists()))
        path += u'.' + suffix;
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtPlatform::openFileName(QWidget* owner, const FileDialogRequest& request) {
    return fileDialog(owner, request, true);
}

std::optional<QString> QtPlatform::saveFileName(QWidget* owner, const FileDialogRequest& request) {
    return fileDialog(owner, request, false);
}

bool QtPlatform::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void QtPlatform::endAtOnce(int code) {
    // The settings store is written through at every change; only buffered output is left.
    std::fflush(nullptr);
    std::_Exit(code);
}

std::unique_ptr<DownloadProgress> QtPlatform::showDownloadProgress(QWidget* owner) {
    return std::make_unique<DownloadProgressWindow>(owner);
}

QRect QtPlatform::screenGeometry() const { return screen_ ? screen_->geometry() : QRect(); }

QRect QtPlatform::availableScreenGeometry() const {
    return screen_ ? screen_->availableGeometry() : QRect();
}

double QtPlatform::logicalDpiX() const {
    double dpi = screen_ ? screen_->logicalDotsPerInchX() : 0.0;
    return dpi > 0 ? dpi : 96.0;
}

double QtPlatform::logicalDpiY() const {
    double dpi = screen_ ? screen_->logicalDotsPerInchY() : 0.0;
    return dpi > 0 ? dpi : 96.0;
}

QPoint QtPlatform::cursorPosition() const { return QCursor::pos(); }

std::optional<QColor> QtPlatform::screenPixel(const QPoint& at) {
    if (!ownWindowsOnly_) {
        QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) return std::nullopt;  // between or beyond the screens
        const QPoint onScreen = at - screen->geometry().topLeft();
        const QPixmap pixel = screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1);
        if (!pixel.isNull()) return QColor(pixel.toImage().pixel(0, 0));
        ownWindowsOnly_ = true;  // the desktop refused the screen; it will go on refusing
    }
    return ownWindowPixel(at);
}

// The pixel of whichever of the program's windows lies there, the active one first,
// drawn afresh for that one pixel.
std::optional<QColor> QtPlatform::ownWindowPixel(const QPoint& at) const {
    QWidgetList windows = QApplication::topLevelWidgets();
    if (QWidget* active = QApplication::activeWindow()) windows.prepend(active);
    for (QWidget* window : windows) {
        if (!window->isVisible()) continue;
        const QPoint local = window->mapFromGlobal(at);
        if (!window->rect().contains(local)) continue;
        const QPixmap pixel = window->grab(QRect(local, QSize(1, 1)));
        if (pixel.isNull()) return std::nullopt;
        return QColor(pixel.toImage().pixel(0, 0));
    }
    return std::nullopt;
}

}  // namespace tintara::platform
