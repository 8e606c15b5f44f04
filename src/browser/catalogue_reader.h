#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace tintara::platform {
class PlayerWidget;
}

namespace tintara::browser {

class BrowserHost;

// What the catalogue lists of one template: its movie's "category" and, when
// the movie defines it, its "title".
struct TemplateFacts {
    QString category;
    std::optional<QString> title;
};

// Facts read at earlier openings, each kept with the size and modification
// time its file had before it was read: a file that changed since is read
// again, so the cache never lists what a file no longer says.
class FactsCache {
public:
    struct Stamp {
        std::int64_t size = -1;
        std::int64_t modified = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    // Nothing when there is no regular file at the path.
    static std::optional<Stamp> stampOf(const QString& path);

    // The outer nothing: not known for this stamp; the inner: no entry.
    std::optional<std::optional<TemplateFacts>> find(const QString& path, const Stamp& stamp) const;
    void store(const QString& path, const Stamp& stamp, std::optional<TemplateFacts> facts);

private:
    struct Known {
        Stamp stamp;
        std::optional<TemplateFacts> facts;
    };
    QHash<QString, Known> known_;
};

// Reads a template's facts from one load in the catalogue player: empty it,
// unpack the file, load the working movie and delete it, read "category" and
// "title". Nothing when the file is no container, cannot be read or its movie
// has no "category".
std::optional<TemplateFacts> readTemplateFacts(BrowserHost& host, platform::PlayerWidget& player,
                                               const QString& containerPath, FactsCache* cache);

}  // namespace tintara::browser
