#pragma once

// Characters a movie imports from library movies beside it (ImportAssets and
// ImportAssets2). The loader links a movie once it is read: the library
// movies are read through the host's file reader, and each imported id of the
// importer then stands for a character of the library movie, which keeps its
// own dictionary and SWF version when it is placed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "movie/swf/movie.h"

namespace tintara::movie::display {

struct ImportedCharacter {
    std::shared_ptr<const swf::Movie> movie;  // the library movie that defines it
    std::uint16_t id = 0;                     // its id there
};

// The DoInitAction of an imported sprite, run once for the importer.
struct ImportedInitAction {
    std::shared_ptr<const swf::Movie> movie;
    std::uint16_t spriteId = 0;
    const std::vector<std::uint8_t>* code = nullptr;  // inside `movie`
};

class MovieImports {
public:
    // Reads a library movie by the url an import names; null when it cannot be read.
    using Reader = std::function<std::shared_ptr<const swf::Movie>(const std::string& url)>;

    // Resolves every import of `movie`: library movies that import from others are linked
    // too, up to a small depth (a movie that imports itself, directly or not, ends there).
    // Names a library does not export stay unresolved, as the reference player leaves them.
    void link(const std::shared_ptr<const swf::Movie>& movie, const Reader& read);

    // The character an id of `importer` was imported as, or null.
    const ImportedCharacter* find(const swf::Movie* importer, std::uint16_t id) const;
    // The init actions of the sprites `importer` imports, in the library movies' tag order.
    std::vector<ImportedInitAction> initActions(const swf::Movie* importer) const;

private:
    struct Entry {
        std::weak_ptr<const swf::Movie> importer;
        std::map<std::uint16_t, ImportedCharacter> characters;
        std::vector<ImportedInitAction> initActions;
    };
    void linkAt(const std::shared_ptr<const swf::Movie>& movie, const Reader& read, int depth);
    const Entry* entryOf(const swf::Movie* importer) const;
    void forgetExpired();

    std::vector<Entry> entries_;
};

// The character to instantiate for `id` of `movie`: its own, or the imported one (null
// movie when neither exists).
ImportedCharacter resolveCharacter(const MovieImports* imports, const std::shared_ptr<const swf::Movie>& movie,
                                   std::uint16_t id);

}  // namespace tintara::movie::display
