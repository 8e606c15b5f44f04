#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <utility>

namespace tintara::editing {

class MainWindow;
class PartActions;

// Text2 and Text3: the picture size the template declared, in twips, which
// Save As writes; the shown movie may be smaller to fit the screen.
struct DeclaredSize {
    int width = 0;
    int height = 0;
};

// The commands the template in the main player sends: its picture size, its
// part list, pressing a part, alerts. Each runs to its end before the next one
// starts, in the order sent, also when one opens a dialog that lets the movie
// play on and send more.
class MovieCommands {
public:
    MovieCommands(MainWindow& window, QStringList& parts, DeclaredSize& declared, PartActions& actions)
        : window_(window), parts_(parts), declared_(declared), actions_(actions) {}

    // Queues the command and, unless one is being handled, handles the queue.
    void receive(const QString& command, const QString& argument);

    // Fits the window on the screen again from the declared size, as "setsize"
    // did (the window's frame became known or changed); only lays the window
    // out while nothing is declared.
    void refit();

private:
    void handle(const QString& command, const QString& argument);
    void setSize(const QString& argument);
    void fitOnScreen();
    bool windowFitsOnScreen() const;
    void clickItem(const QString& argument);
    void alert(const QString& text);

    MainWindow& window_;
    QStringList& parts_;
    DeclaredSize& declared_;
    PartActions& actions_;
    std::deque<std::pair<QString, QString>> queue_;
    bool handling_ = false;
};

}  // namespace tintara::editing
