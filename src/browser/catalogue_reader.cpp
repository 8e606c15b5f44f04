#include "browser/catalogue_reader.h"

#include <QFile>

#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "browser/browser_host.h"
#include "browser/ready_player.h"
#include "platform/player_widget.h"

namespace tintara::browser {

namespace {

constexpr int kTemplateLevel = 0;

struct Outcome {
    bool readable = false;  // false: the file could not be read at all
    std::optional<TemplateFacts> facts;
};

Outcome loadAndRead(BrowserHost& host, platform::PlayerWidget& player, const QString& path) {
    if (!readyPlayer(host, player)) return {};
    player.loadMovie(kTemplateLevel, QString());
    QString moviePath;
    try {
        moviePath = host.unpackTemplate(path);
    } catch (const std::exception&) {
        return {};
    }
    // No working file is written for a file that is no container.
    if (moviePath.isEmpty()) return {true, std::nullopt};
    player.loadMovie(kTemplateLevel, moviePath);
    QFile::remove(moviePath);
    std::optional<QString> category = player.getVariable(QStringLiteral("category"));
    if (!category) return {true, std::nullopt};
    return {true, TemplateFacts{*category, player.getVariable(QStringLiteral("title"))}};
}

}  // namespace

std::optional<FactsCache::Stamp> FactsCache::stampOf(const QString& path) {
#ifdef Q_OS_UNIX
    // One call for all three: this runs for every template at every opening.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Stamp{std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
#else
    std::error_code error;
    const std::filesystem::path file(path.toStdWString());
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return Stamp{std::int64_t(size),
                 std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count())};
#endif
}

std::optional<std::optional<TemplateFacts>> FactsCache::find(const QString& path, const Stamp& stamp) const {
    auto it = known_.constFind(path);
    if (it == known_.cend() || !(it->stamp == stamp)) return std::nullopt;
    return it->facts;
}

void FactsCache::store(const QString& path, const Stamp& stamp, std::optional<TemplateFacts> facts) {
    known_.insert(path, Known{stamp, std::move(facts)});
}

std::optional<TemplateFacts> readTemplateFacts(BrowserHost& host, platform::PlayerWidget& player,
                                               const QString& containerPath, FactsCache* cache) {
    // The stamp is taken before the file is read: a file rewritten meanwhile
    // then has another stamp at the next opening and is read again.
    const std::optional<FactsCache::Stamp> stamp = cache ? FactsCache::stampOf(containerPath) : std::nullopt;
    if (stamp) {
        if (auto known = cache->find(containerPath, *stamp)) return *known;
    }
    Outcome outcome = loadAndRead(host, player, containerPath);
    // An unreadable file is not remembered: it may be readable next time.
    if (stamp && outcome.readable) cache->store(containerPath, *stamp, outcome.facts);
    return outcome.facts;
}

}  // namespace tintara::browser
