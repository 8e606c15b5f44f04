#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/part_collector.h"
#include "render_options.h"

namespace tintara::movie {
class Player;
}

namespace tintara::kovarender {

// One template in a player of its own, as the main window holds it: the
// template on level 0 with its part list and declared size from its
// commands, the effects movie on level 100, part changes made through the
// window's own actions, and the picture rendered at any size. Never shows a
// window. Every failure throws BadInput.
class TemplateSession {
public:
    // workFolder: a private folder of this session, where its working pictures
    // go and the only place its player reads files from.
    TemplateSession(const QString& templatePath, const QString& workFolder);
    ~TemplateSession();

    // Part counted from 1, as the window's part setting shows frame part - 1.
    void goToPart(int part);
    void apply(const Change& change);
    // brightness, invert, darkness, shading blur, blur: as the effects dialog writes them.
    void applyEffect(effects::Effect effect, int value);
    // frames: exactly that many; none: until the picture stops changing, at
    // most one second of movie time.
    void settle(std::optional<int> frames);
    QImage render(QSize size);

    const QStringList& items() const { return items_; }
    // The size the template declared with "setsize" (its stage size when it declared none).
    QSize declaredSize() const;
    const std::vector<std::string>& partNames() const { return collector_.parts(); }
    int totalFrames();
    std::optional<QString> variable(const QString& name);
    movie::Player& player() { return *player_; }

private:
    void onCommand(const std::string& command, const std::string& args);
    // The item line whose caption is the name; its kind must be one of kinds
    // ("goto" also takes "goto|<clip>").
    QString findItem(const Change& change, const QStringList& kinds) const;
    void setItemVariable(const Change& change, const QString& target, const QString& value);
    void jump(const QString& kind, const QString& target);

    QString templatePath_;
    QString workFolder_;
    std::unique_ptr<movie::Player> player_;
    browser::PartCollector collector_;
    QStringList items_;
    std::optional<QSize> declared_;
    int part_ = 1;
    int pictures_ = 0;  // working pictures written
};

}  // namespace tintara::kovarender
