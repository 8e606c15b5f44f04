/*
 * Builds, for an importing movie, a table from its imported ids to the library characters behind
 * them, and answers lookups from it. Linking goes depth first: a library's own imports are settled
 * before names are looked up in it, so a stored character already points at the movie that defines
 * it and a lookup follows no chain. A table holds its importer weakly but its library movies
 * strongly. Imports can be found only after link has run.
 */
#include "movie/display/movie_imports.h"

#include <algorithm>

namespace tintara::movie::display {

namespace {

// Libraries that import from libraries: a few levels are real use, more is a loop.
constexpr int kMaxImportDepth = 4;

const swf::ExportedAsset* exportNamed(const swf::Movie& movie, const std::string& name) {
    for (const auto& e : movie.exports) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

void collectInitActions(const std::shared_ptr<const swf::Movie>& movie, std::uint16_t spriteId,
                        std::vector<ImportedInitAction>& out) {
    for (const auto& frame : movie->frames) {
        for (const auto& tag : frame.tags) {
            // The stored pointer reaches into the movie's own tag, so the shared_ptr beside it
            // must stay with it.
            if (const auto* ia = std::get_if<swf::DoInitAction>(&tag); ia && ia->spriteId == spriteId)
                out.push_back({movie, spriteId, &ia->actions});
        }
    }
}

}  // namespace

void MovieImports::link(const std::shared_ptr<const swf::Movie>& movie, const Reader& read) {
    forgetExpired();
    linkAt(movie, read, 0);
}

void MovieImports::linkAt(const std::shared_ptr<const swf::Movie>& movie, const Reader& read, int depth) {
    // The importer is depth 0 and libraries at depths 1 to 3 get tables; one at depth 4 gets none,
    // yet characters it defines itself still resolve.
    if (!movie || movie->imports.empty() || entryOf(movie.get()) || depth >= kMaxImportDepth) return;
    Entry entry;
    entry.importer = movie;
    std::map<std::string, std::shared_ptr<const swf::Movie>> libraries;  // one read per url
    for (const auto& imp : movie->imports) {
        auto [it, fresh] = libraries.try_emplace(imp.url);
        if (fresh) {
            it->second = read(imp.url);
            if (it->second && it->second != movie) linkAt(it->second, read, depth + 1);
        }
        const std::shared_ptr<const swf::Movie>& library = it->second;
        if (!library || library == movie) continue;
        for (const auto& asset : imp.assets) {
            const swf::ExportedAsset* e = exportNamed(*library, asset.name);
            if (!e) continue;
            ImportedCharacter target = resolveCharacter(this, library, e->characterId);
            // When two imports claim one id, the first that resolves wins, and the later adds no
            // init actions.
            if (!target.movie || entry.characters.count(asset.characterId)) continue;
            collectInitActions(target.movie, target.id, entry.initActions);
            entry.characters[asset.characterId] = std::move(target);
        }
    }
    // Added last because the recursive calls also push to entries_, which could move an entry
    // being filled in place. Until here entryOf does not find this movie, so the depth limit ends
    // an import loop.
    entries_.push_back(std::move(entry));
}

const MovieImports::Entry* MovieImports::entryOf(const swf::Movie* importer) const {
    for (const auto& e : entries_) {
        // A freed movie's address may be reused: an expired entry matches nothing.
        auto live = e.importer.lock();
        if (live && live.get() == importer) return &e;
    }
    return nullptr;
}

void MovieImports::forgetExpired() {
    std::erase_if(entries_, [](const Entry& e) { return e.importer.expired(); });
}

const ImportedCharacter* MovieImports::find(const swf::Movie* importer, std::uint16_t id) const {
    const Entry* e = entryOf(importer);
    if (!e) return nullptr;
    auto it = e->characters.find(id);
    return it == e->characters.end() ? nullptr : &it->second;
}

std::vector<ImportedInitAction> MovieImports::initActions(const swf::Movie* importer) const {
    const Entry* e = entryOf(importer);
    return e ? e->initActions : std::vector<ImportedInitAction>{};
}

ImportedCharacter resolveCharacter(const MovieImports* imports, const std::shared_ptr<const swf::Movie>& movie,
                                   std::uint16_t id) {
    if (!movie) return {};
    // A movie's own character wins over an import with the same id.
    if (movie->character(id)) return {movie, id};
    if (imports) {
        if (const ImportedCharacter* c = imports->find(movie.get(), id)) return *c;
    }
    return {};
}

}  // namespace tintara::movie::display
