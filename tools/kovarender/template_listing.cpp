/*
 * Describes a template as JSON by playing it. A session steps through the frames in order, and the
 * size and item list are copied after each step, because the next frame can change the session's
 * own. The collected part names are then laid over those copies to build one object per part.
 */
#include "template_listing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "editing/item_line.h"
#include "template_session.h"

namespace tintara::kovarender {

namespace {

// Each name is both the movie variable that is read and the key in the JSON; a variable that
// cannot be read leaves its key out.
const char* const kDetails[] = {"title",
                                "category",
                                "price",
                                "description",
                                "objectmakersitename",
                                "objectmakersite",
                                "templatemakersitename",
                                "templatemakersite",
                                "templatecodeversion"};

QJsonObject itemObject(const QString& line) {
    const editing::ItemLine item(line);
    if (item.isSeparator()) return {{"kind", "separator"}};
    if (item.isPlain()) return {{"caption", item.caption()}, {"kind", "plain"}};
    return {{"caption", item.caption()},
            {"kind", item.kind().value_or(QString())},
            {"target", item.target().value_or(QString())}};
}

}  // namespace

QByteArray templateListing(const QString& templatePath, const QString& workFolder) {
    TemplateSession session(templatePath, workFolder);
    QJsonObject details;
    for (const char* name : kDetails)
        if (std::optional<QString> value = session.variable(QString::fromLatin1(name))) details[name] = *value;

    // As the browser collects them: frame k announces part k - 1, one closing
    // frame repeats the last part. A template that announces none has a part a frame.
    struct Seen {
        QSize size;
        QStringList items;
    };
    // The first frame needs no jump, since loading the movie has already run it. The loop then
    // visits parts 2 to total.
    std::vector<Seen> frames{{session.declaredSize(), session.items()}};
    const int total = session.totalFrames();
    for (int frame = 1; frame < total; ++frame) {
        session.goToPart(frame + 1);
        frames.push_back({session.declaredSize(), session.items()});
    }
    // Read after the walk, because the names are collected from commands that arrive while the
    // frames play.
    const std::vector<std::string> names = session.partNames();
    // With 4 frames and 3 names, 3 parts are listed and the closing frame is dropped; with no
    // names, all 4 frames are listed. The second bound in the loop below covers a template that
    // announces more names than it has frames.
    const int parts = names.empty() ? std::max(1, total) : int(names.size());

    QJsonArray list;
    for (int k = 0; k < parts && k < int(frames.size()); ++k) {
        QJsonArray items;
        for (const QString& line : frames[k].items) items.append(itemObject(line));
        list.append(QJsonObject{{"part", k + 1},
                                {"name", k < int(names.size()) ? QString::fromStdString(names[k]) : QString()},
                                {"width", frames[k].size.width()},
                                {"height", frames[k].size.height()},
                                {"items", items}});
    }
    const QJsonObject root{{"template", templatePath}, {"details", details}, {"parts", list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace tintara::kovarender
