/*
 * Replaces the dialogs of the real platform with scripted answers and reports what happens as
 * lines on standard output. Commands arrive on standard input through a socket notifier, are cut
 * into lines by readCommands and carried out by runCommand, which either acts on the attached
 * application or stores an answer for a later dialog. Everything runs on the event loop, so
 * commands are read only while some loop is running, including the loop of a waiting colour
 * dialog. Commands that need the application are ignored until attach has been called.
 */
#include "app/test_hooks.h"

#ifdef TINTARA_TEST_HOOKS

#include <QEventLoop>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

#include "app/application.h"
#include "editing/main_window.h"
#include "editing/part_editor.h"

namespace tintara::app {

namespace {

void say(const QString& line) {
    QByteArray bytes = line.toUtf8();
    // Line breaks are escaped so that one report stays one line for the reader.
    bytes.replace('\n', "\\n");
    std::fprintf(stdout, "%s\n", bytes.constData());
    // Standard output into a pipe is buffered in blocks; without the flush a waiting test would
    // not see the line.
    std::fflush(stdout);
}

const char* iconName(platform::MessageIcon icon) {
    switch (icon) {
    case platform::MessageIcon::Information: return "information";
    case platform::MessageIcon::Warning: return "warning";
    case platform::MessageIcon::Critical: return "critical";
    case platform::MessageIcon::Question: return "question";
    case platform::MessageIcon::None: break;
    }
    return "none";
}

QString geometryText(const QWidget* w) {
    return QStringLiteral("%1,%2,%3,%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
}

}  // namespace

void ScriptedPlatform::announce(const QString& line) { say(line); }

bool ScriptedPlatform::requested() { return qEnvironmentVariable("TINTARA_TEST_HOOKS") == QLatin1String("1"); }

ScriptedPlatform::ScriptedPlatform() {
    // Empty parts are dropped, so "yes,,no" holds two answers, not three.
    answers_ = qEnvironmentVariable("TINTARA_TEST_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    input_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(input_.get(), &QSocketNotifier::activated, this, &ScriptedPlatform::readCommands);
}

platform::MessageAnswer ScriptedPlatform::message(QWidget*, platform::MessageIcon icon,
                                                  platform::MessageButtons buttons, const QString& text,
                                                  const QString& title) {
    // A question "Save?" titled "Tintara 3" prints "message question Save? [Tintara 3]". The three
    // texts go into one arg call, so a "%1" inside the message itself is not filled in.
    say(QStringLiteral("message %1 %2%3").arg(QString::fromLatin1(iconName(icon)), text,
                                              title.isEmpty() ? QString() : QStringLiteral(" [") + title + "]"));
    // Each message uses up one answer, in order. An empty list or an unknown word falls through to
    // the switch below, which gives Ok for a plain Ok box, No for YesNo and Cancel for the rest.
    QString answer = answers_.isEmpty() ? QString() : answers_.takeFirst().trimmed().toLower();
    if (answer == "yes") return platform::MessageAnswer::Yes;
    if (answer == "no") return platform::MessageAnswer::No;
    if (answer == "cancel") return platform::MessageAnswer::Cancel;
    if (answer == "ok") return platform::MessageAnswer::Ok;
    switch (buttons) {
    case platform::MessageButtons::Ok: return platform::MessageAnswer::Ok;
    case platform::MessageButtons::YesNo: return platform::MessageAnswer::No;
    default: return platform::MessageAnswer::Cancel;
    }
}

// Each answer serves one dialog.
template <typename T>
std::optional<T> takeAnswer(std::optional<T>& answer) {
    // Moving out of an optional leaves it engaged, so the reset is what makes the next dialog
    // count as cancelled.
    std::optional<T> taken = std::move(answer);
    answer.reset();
    return taken;
}

std::optional<QColor> ScriptedPlatform::chooseColour(QWidget*, const QColor&, CustomColours&) {
    say(QStringLiteral("dialog colour"));
    if (waitForColour_) {
        // Open as a modal dialog is: its own event loop runs until the colour comes.
        waitForColour_ = false;
        // The notifier keeps delivering commands inside this loop, and that is how the "colour"
        // command can end it. The pointer is cleared afterwards because the loop lives only in
        // this block.
        QEventLoop loop;
        colourLoop_ = &loop;
        loop.exec();
        colourLoop_ = nullptr;
    }
    return takeAnswer(colourAnswer_);
}

std::optional<QString> ScriptedPlatform::openFileName(QWidget*, const platform::FileDialogRequest&) {
    say(QStringLiteral("dialog open"));
    return takeAnswer(openAnswer_);
}

std::optional<QString> ScriptedPlatform::saveFileName(QWidget*, const platform::FileDialogRequest&) {
    say(QStringLiteral("dialog save"));
    return takeAnswer(saveAnswer_);
}

bool ScriptedPlatform::openUrl(const QUrl& url) {
    say(QStringLiteral("openurl ") + url.toString());
    return true;
}

QRect ScriptedPlatform::screenGeometry() const { return screen_ ? *screen_ : QtPlatform::screenGeometry(); }

// The scripted size serves for both rectangles, so no room is set aside for a task bar once
// "screen" has been given.
QRect ScriptedPlatform::availableScreenGeometry() const {
    return screen_ ? *screen_ : QtPlatform::availableScreenGeometry();
}

void ScriptedPlatform::readCommands() {
    char buffer[4096];
    ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // At the end of input the descriptor stays readable, and the notifier would fire without pause
    // if it were left on.
    if (n <= 0) {
        input_->setEnabled(false);
        return;
    }
    // A read may end in the middle of a line: "sta" followed by "te\nclose\n" runs "state" and
    // then "close". Decoding waits for the whole line, so a UTF-8 character split between two
    // reads survives.
    pending_.append(buffer, qsizetype(n));
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        QString line = QString::fromUtf8(pending_.left(end)).trimmed();
        // Removed before it runs, because a command can open a dialog whose loop enters
        // readCommands again; that call must not find the same line.
        pending_.remove(0, end + 1);
        runCommand(line);
    }
}

// A line with an unknown word or the wrong number of words is passed over without a report.
void ScriptedPlatform::runCommand(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return;
    if (words[0] == "screen" && words.size() == 3) {
        screen_ = QRect(0, 0, words[1].toInt(), words[2].toInt());
        emit screenGeometryChanged(*screen_);
    } else if (words[0] == "state") {
        printState();
    } else if (words[0] == "close" && application_) {
        application_->window().close();
    } else if (words[0] == "open" || words[0] == "save") {
        // The path is the rest of the line, blanks included.
        const QString path = line.section(QLatin1Char(' '), 1).trimmed();
        (words[0] == "open" ? openAnswer_ : saveAnswer_) =
            path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    } else if (words[0] == "colour" && words.size() == 2 && words[1] == "wait") {
        waitForColour_ = true;
    } else if (words[0] == "colour" && words.size() == 2) {
        // "colour FF8000" becomes "#FF8000". With no dialog waiting, the colour is kept for the
        // next one.
        colourAnswer_ = QColor(QLatin1Char('#') + words[1]);
        if (colourLoop_) colourLoop_->quit();
    } else if (words[0] == "item" && words.size() == 2 && application_) {
        // The "done" line is printed after the call returns, so a colour dialog held open inside
        // it delays the report.
        application_->window().partEditor().actions().runItem(words[1].toInt());
        say(QStringLiteral("done item"));
    } else if (words[0] == "saveas" && application_) {
        // click does nothing on a disabled button, but "done saveas" is printed all the same.
        application_->window().firstRowButton(1)->click();
        say(QStringLiteral("done saveas"));
    }
}

void ScriptedPlatform::printState() {
    if (!application_) return;
    editing::MainWindow& w = application_->window();
    say(QStringLiteral("state caption ") + w.windowTitle());
    say(QStringLiteral("state visible %1").arg(w.isVisible() ? 1 : 0));
    say(QStringLiteral("state client %1,%2").arg(w.width()).arg(w.height()));
    say(QStringLiteral("state movie %1,%2").arg(w.movieWidth()).arg(w.movieHeight()));
    say(QStringLiteral("state strip %1 %2").arg(w.strip()->isVisible() ? 1 : 0).arg(geometryText(w.strip())));
    for (int i = 0; i < editing::MainWindow::kButtonsPerRow; ++i) {
        say(QStringLiteral("state Command1_%1 %2").arg(i).arg(geometryText(w.firstRowButton(i))));
        say(QStringLiteral("state Command2_%1 %2").arg(i).arg(geometryText(w.secondRowButton(i))));
    }
    say(QStringLiteral("state tpp %1,%2").arg(twipsPerPixelX()).arg(twipsPerPixelY()));
    say(QStringLiteral("state workbase ") + application_->workingImageBase());
    say(QStringLiteral("state changed %1").arg(w.pictureChanged() ? 1 : 0));
    // Tells the reader that the list is complete, so it need not count lines.
    say(QStringLiteral("state end"));
}

}  // namespace tintara::app

#endif
