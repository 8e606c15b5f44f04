/*
 * Answers the platform interface with fixed values, so code written against it runs with nobody at
 * a screen. The only state is the text of the latest message: message() overwrites it and
 * lastMessage() hands it out, so a caller has to read it before the next one arrives.
 */
#pragma once

#include <cstdlib>

#include "platform/platform.h"

namespace tintara::kovarender {

// The desktop of a program without windows: a message is kept for the caller
// to report, every dialog is cancelled, the screen is a plain 96 DPI one.
class ConsolePlatform : public platform::Platform {
public:
    platform::MessageAnswer message(QWidget*, platform::MessageIcon, platform::MessageButtons buttons,
                                    const QString& text, const QString&) override {
        lastMessage_ = text;
        // Where a choice is offered the answer is Cancel, so the question counts as declined; only
        // a plain Ok box is acknowledged.
        return buttons == platform::MessageButtons::Ok ? platform::MessageAnswer::Ok : platform::MessageAnswer::Cancel;
    }
    std::optional<QColor> chooseColour(QWidget*, const QColor&, CustomColours&) override { return std::nullopt; }
    std::optional<QString> openFileName(QWidget*, const platform::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget*, const platform::FileDialogRequest&) override { return std::nullopt; }
    bool openUrl(const QUrl&) override { return false; }
    QRect screenGeometry() const override { return {0, 0, 1920, 1080}; }
    QRect availableScreenGeometry() const override { return screenGeometry(); }
    double logicalDpiX() const override { return 96; }
    double logicalDpiY() const override { return 96; }
    QPoint cursorPosition() const override { return {}; }
    std::optional<QColor> screenPixel(const QPoint&) override { return std::nullopt; }
    bool screenPixelsOwnWindowsOnly() const override { return true; }
    [[noreturn]] void endAtOnce(int code) override { std::exit(code); }

    // Empty until the first message. The reference follows later messages, so copy the text to
    // keep it.
    const QString& lastMessage() const { return lastMessage_; }

private:
    QString lastMessage_;
};

}  // namespace tintara::kovarender
