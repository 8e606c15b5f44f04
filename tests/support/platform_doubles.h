#pragma once

// A Platform that a test answers: message boxes take queued answers and are
// recorded, dialogs return what the test set, addresses are collected instead
// of opened, and the screen is whatever the test says.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace tintara::testing {

struct ShownMessage {
    platform::MessageIcon icon;
    platform::MessageButtons buttons;
    QString text;
    QString title;
};

class FakePlatform : public platform::Platform {
public:
    // Answers for the next message boxes, in order; with none left a box gets
    // the way out its buttons offer (Ok, No or Cancel).
    std::deque<platform::MessageAnswer> answers;
    std::vector<ShownMessage> messages;
    // Runs while each message box is up, as events do under a real one.
    std::function<void(const ShownMessage&)> whileMessageIsUp;

    std::optional<QColor> colourAnswer;
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    std::vector<platform::FileDialogRequest> fileRequests;

    bool urlAccepted = true;
    std::vector<QUrl> openedUrls;

    // Download windows shown, the byte counts they showed, and whether Cancel
    // is pressed as soon as one shows.
    int progressWindows = 0;
    std::vector<qint64> progressShown;
    bool cancelDownloads = false;

    QRect screen{0, 0, 1280, 1024};
    QRect available{0, 0, 1280, 994};
    // The screen: where the cursor is and what each pixel shows (nothing: not readable).
    QPoint cursor;
    std::function<std::optional<QColor>(QPoint)> screenPixels;
    bool ownWindowsOnly = false;
    int screenPixelReads = 0;

    double dpiX = 96.0;
    double dpiY = 96.0;

    platform::MessageAnswer message(QWidget*, platform::MessageIcon icon, platform::MessageButtons buttons,
                                    const QString& text, const QString& title = {}) override {
        messages.push_back({icon, buttons, text, title});
        if (whileMessageIsUp) whileMessageIsUp(messages.back());
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (buttons) {
        case platform::MessageButtons::Ok: return platform::MessageAnswer::Ok;
        case platform::MessageButtons::YesNo: return platform::MessageAnswer::No;
        default: return platform::MessageAnswer::Cancel;
        }
    }
    std::optional<QColor> chooseColour(QWidget*, const QColor&, CustomColours&) override { return colourAnswer; }
    std::optional<QString> openFileName(QWidget*, const platform::FileDialogRequest& r) override {
        fileRequests.push_back(r);
        return openAnswer;
    }
    std::optional<QString> saveFileName(QWidget*, const platform::FileDialogRequest& r) override {
        fileRequests.push_back(r);
        return saveAnswer;
    }
    bool openUrl(const QUrl& url) override {
        openedUrls.push_back(url);
        return urlAccepted;
    }
    std::unique_ptr<platform::DownloadProgress> showDownloadProgress(QWidget*) override {
        ++progressWindows;
        return std::make_unique<Progress>(*this);
    }
    // Ending at once cannot end a test: it is recorded, and the caller goes on.
    std::optional<int> endedAtOnce;
    void endAtOnce(int code) override { endedAtOnce = code; }

    QRect screenGeometry() const override { return screen; }
    QRect availableScreenGeometry() const override { return available; }
    double logicalDpiX() const override { return dpiX; }
    double logicalDpiY() const override { return dpiY; }
    QPoint cursorPosition() const override { return cursor; }
    std::optional<QColor> screenPixel(const QPoint& at) override {
        ++screenPixelReads;
        return screenPixels ? screenPixels(at) : std::nullopt;
    }
    bool screenPixelsOwnWindowsOnly() const override { return ownWindowsOnly; }

    struct Progress : platform::DownloadProgress {
        explicit Progress(FakePlatform& p) : platform(p) {}
        void setReceived(qint64 bytes) override { platform.progressShown.push_back(bytes); }
        bool cancelled() const override { return platform.cancelDownloads; }
        FakePlatform& platform;
    };

    // The screen changes size: the program hears of it as from the desktop.
    void changeScreen(const QRect& geometry) {
        screen = geometry;
        emit screenGeometryChanged(geometry);
    }
};

}  // namespace tintara::testing
