#pragma once

// Small template movies for tests, made with the project's SWF writer: a
// compressed version-6 movie of a few frames whose first frame sets the root
// variables given (for instance "templatecodeversion").

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "movie/swf/assembler.h"
#include "movie/swf/writer.h"

namespace tintara::testing {

using Variables = std::vector<std::pair<std::string, std::string>>;

inline QByteArray templateMovie(const Variables& variables, int frames = 3, int widthTwips = 7680,
                                int heightTwips = 5760) {
    movie::swf::MovieWriter writer(
        {.version = 6, .stage = {0, widthTwips, 0, heightTwips}, .frameRate = 12, .compressed = true});
    movie::swf::Assembler script;
    for (const auto& [name, value] : variables) script.Push(name, value).SetVariable();
    writer.doAction(script.Stop());  // every frame stays until the program goes elsewhere
    for (int i = 0; i < frames; ++i) {
        if (i > 0) writer.doAction(movie::swf::Assembler().Stop());
        writer.showFrame();
    }
    auto bytes = writer.finish();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline QByteArray compatibleTemplateMovie() { return templateMovie({{"templatecodeversion", "2"}}); }

}  // namespace tintara::testing
