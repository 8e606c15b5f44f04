// fuzz_seeds OUT_FOLDER: writes the seed corpus of every fuzz target into
// OUT_FOLDER/corpus/<target>/ and the dictionaries into OUT_FOLDER/dict/<target>.dict.
// The movies come from the SWF writer and from compiling the sample templates, so
// the corpus follows the formats as the code writes them.
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/template_container.h"
#include "movie/swf/action_table.h"
#include "movie/swf/tag_codes.h"
#include "movie/swf/writer.h"
#include "movie_builder.h"
#include "seed_movies.h"
#include "template_source.h"

namespace {

namespace fs = std::filesystem;
using tintara::fuzz::Seed;

// Each seed becomes one file named after it, so two seeds of the same name in a list would leave
// only the later one. A file from an earlier run is overwritten if its name comes up again and
// otherwise stays in the folder.
void writeSeeds(const fs::path& folder, const std::vector<Seed>& seeds) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : seeds)
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              std::streamsize(bytes.size()));
}

// Copies by the string's length, so zero bytes inside the text are kept and no closing zero is
// added.
Seed textSeed(const std::string& name, const std::string& text) { return {name, {text.begin(), text.end()}}; }

// Reads in binary, so line ends stay as they are. A file that can't be opened gives an empty
// string, not an error.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// libFuzzer's dictionary form: one quoted entry a line, bytes as \xHH.
std::string dictEntry(const std::string& bytes) {
    std::string out = "\"";
    // Must be unsigned: a plain char may be negative, and 0xFF would then print as FFFFFFFF and be
    // cut off by the buffer, which has room for just the backslash, the x, two digits and the
    // closing zero.
    for (unsigned char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        // The quote and the backslash are printable but have meaning in the dictionary form, so
        // they are written as hex too: a quote becomes \x22.
        out += (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') ? std::string(1, char(c)) : std::string(hex);
    }
    return out + "\"\n";
}

void writeDict(const fs::path& file, const std::vector<std::string>& entries) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (const auto& e : entries) out << dictEntry(e);
}

// Tag headers of every known code: the short form with a length of 0 and the long form's marker.
std::vector<std::string> tagDictionary() {
    std::vector<std::string> d = {"FWS", "CWS"};
    auto add = [&](unsigned code) {
        for (unsigned length : {0u, 0x3Fu}) {
            // The code sits above six bits of length, and a length of 0x3F says that a 32-bit
            // length follows. Code 9 gives 0x0240 and 0x027F, stored low byte first as 40 02 and
            // 7F 02.
            const unsigned field = code << 6 | length;
            d.push_back({char(field & 0xFF), char(field >> 8)});
        }
    };
// The list comes from the table the program itself uses, so a tag added there reaches the
// dictionary with no change here.
#define TINTARA_DICT_TAG(name, code) add(code);
    TINTARA_SWF_TAGS(TINTARA_DICT_TAG)
#undef TINTARA_DICT_TAG
    return d;
}

// Every action code, and a few names the built-ins answer to.
std::vector<std::string> actionDictionary() {
    // After the bare codes, each name goes in as a complete push action: 0x96, a two-byte length,
    // type 0 for a string, the name and a closing zero. The length also counts the type byte and
    // the zero, hence the + 2: "mc" becomes 96 04 00 00 6D 63 00. The high length byte is fixed at
    // 0, so a name can have at most 253 characters.
    std::vector<std::string> d;
#define TINTARA_DICT_ACTION(name, code, version, operands) d.push_back(std::string(1, char(code)));
    TINTARA_AVM1_ACTIONS(TINTARA_DICT_ACTION)
#undef TINTARA_DICT_ACTION
    for (const char* name : {"_root", "_parent", "_global", "this", "prototype", "__proto__", "constructor", "length",
                             "toString", "valueOf", "mc", "tf", "v", "MovieClip", "Array", "String", "Object", "XML",
                             "setInterval", "clearInterval", "attachMovie", "createEmptyMovieClip",
                             "duplicateMovieClip", "removeMovieClip", "gotoAndPlay", "addProperty", "watch",
                             "ASSetPropFlags", "flash.display.BitmapData", "sort", "join", "split", "apply"})
        d.push_back(std::string(1, char(0x96)) + std::string({char(std::strlen(name) + 2), 0, 0}) + name + '\0');
    return d;
}

std::vector<Seed> compiledTemplates(const fs::path& templates) {
    std::vector<Seed> out;
    for (const auto& entry : fs::directory_iterator(templates)) {
        // Anything without a template.toml, such as a stray file or a folder of shared material,
        // is passed over.
        if (!fs::exists(entry.path() / "template.toml")) continue;
        auto movie = tintara::kovamake::buildTemplateMovie(tintara::kovamake::readTemplateSource(entry.path()));
        out.push_back({entry.path().filename().string() + ".swf", movie});
    }
    return out;
}

std::vector<Seed> templateSources(const fs::path& templates) {
    // The fuzz target's folder holds picture.png and picture.jpg in place of the templates' pictures.
    const std::regex file(R"re(file = "[^"]*")re");
    std::vector<Seed> out;
    for (const auto& entry : fs::directory_iterator(templates)) {
        if (!fs::exists(entry.path() / "template.toml")) continue;
        // Replaces every match in the text, so file = "door.jpg" becomes file = "picture.png". The
        // pattern wants exactly one space on each side of the equals sign; an entry spaced
        // differently keeps its own picture name.
        std::string text = std::regex_replace(readText(entry.path() / "template.toml"), file, "file = \"picture.png\"");
        out.push_back(textSeed(entry.path().filename().string() + ".toml", text));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // image plugins
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path corpus = out / "corpus";
    // The source folder is built into the program, so it can be started from any working folder.
    const fs::path templates = fs::path(TINTARA_SOURCE_DIR) / "templates";

    // Compiled once and used twice: as plain movies here and, packed, as the container seeds
    // further down.
    const auto compiled = compiledTemplates(templates);
    std::vector<Seed> movies = tintara::fuzz::seedMovies();
    movies.insert(movies.end(), compiled.begin(), compiled.end());
    writeSeeds(corpus / "swf_movie_fuzzer", movies);

    std::vector<Seed> scripts;
    for (const auto& [name, bytes] : tintara::fuzz::seedScripts())
        for (std::uint8_t v = 0; v < 4; ++v) {
            // The fuzz target takes the first byte as the SWF version, 5 + v % 4, so each script
            // is stored four times, for versions 5 to 8. The file name carries the version and not
            // the byte: v = 3 ends in -v8.
            std::vector<std::uint8_t> input{v};
            input.insert(input.end(), bytes.begin(), bytes.end());
            scripts.push_back({name + "-v" + std::to_string(5 + v), input});
        }
    writeSeeds(corpus / "avm1_actions_fuzzer", scripts);

    std::vector<Seed> pictures = tintara::fuzz::seedPictures();
    writeSeeds(corpus / "picture_file_fuzzer", pictures);

    std::vector<Seed> containers;
    for (const auto& [name, bytes] : compiled) {
        const QByteArray movie(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        // Packed with the program's own code, so the seeds are files that the unpacking in the
        // container target is meant to accept.
        const QByteArray packed = tintara::app::packMovie(movie);
        containers.push_back({name + ".kova", {packed.begin(), packed.end()}});
    }
    writeSeeds(corpus / "container_fuzzer", containers);

    writeSeeds(corpus / "template_source_fuzzer", templateSources(templates));

    // Each text starts with one byte of options before the markup. The zero byte of the prolog
    // seed needs its length of 1 spelled out, since a zero would otherwise end the literal and
    // leave an empty string.
    writeSeeds(corpus / "xml_text_fuzzer",
               {textSeed("plain", std::string("\x01") + "<a b=\"1\" c='2'><d/>text &amp; &#39;more&#x27;</a>"),
                textSeed("prolog", std::string("\x00", 1) +
                                       "<?xml version=\"1.0\"?><!DOCTYPE x><!-- c --><x><![CDATA[<raw>]]><y>1</y></x>"),
                textSeed("broken", std::string("\x01") + "<a><b></a></c><d e=\"unterminated><f>")});
    // In the first byte, bit 0 turns multiline on and the bits above it pick the SWF version. 0x01
    // reads as multiline with version 5; 0x07 as multiline with 5 + 3 = 8, so the two seeds cover
    // both ends of the range.
    writeSeeds(corpus / "html_text_fuzzer",
               {textSeed("paragraphs", std::string("\x01") +
                                           "<P ALIGN=\"CENTER\"><FONT FACE=\"Arial\" SIZE=\"14\" COLOR=\"#FF0000\">"
                                           "<B>bold</B> <I>it</I> <U>u</U></FONT></P><LI>item</LI>a<BR>b"),
                textSeed("format", std::string("\x07") +
                                       "<TEXTFORMAT LEFTMARGIN=\"4\" INDENT=\"2\" LEADING=\"3\" TABSTOPS=\"10,20\">"
                                       "<p><a href=\"http://x\" target=\"_blank\">link</a>&lt;&amp;&gt;&quot;</p>"
                                       "</TEXTFORMAT><span class=\"c\">s</span>")});

    const fs::path dict = out / "dict";
    writeDict(dict / "swf_movie_fuzzer.dict", tagDictionary());
    // The container target plays the movie it unpacks, so the tag headers serve it as well.
    writeDict(dict / "container_fuzzer.dict", tagDictionary());
    writeDict(dict / "avm1_actions_fuzzer.dict", actionDictionary());
    // These literals turn into strings that end at the first zero byte, so an entry containing one
    // would need an explicit length.
    writeDict(dict / "picture_file_fuzzer.dict",
              {"\xFF\xD8", "\xFF\xC0", "\xFF\xC2", "\xFF\xDB", "\xFF\xC4", "\xFF\xDA", "\xFF\xD9", "\x89PNG\r\n\x1A\n",
               "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "GIF87a", "GIF89a", "BM", "!\xF9", ","});
    writeDict(dict / "xml_text_fuzzer.dict",
              {"<", ">", "</", "/>", "<?xml", "?>", "<!DOCTYPE", "<!--", "-->", "<![CDATA[", "]]>", "=\"", "='",
               "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#", "&#x"});
    writeDict(dict / "html_text_fuzzer.dict",
              {"<P>", "</P>", "<BR>", "<LI>", "</LI>", "<B>", "</B>", "<I>", "</I>", "<U>", "</U>", "<FONT ",
               "</FONT>", "FACE=", "SIZE=", "COLOR=", "<A HREF=", "TARGET=", "</A>", "<TEXTFORMAT ", "</TEXTFORMAT>",
               "LEFTMARGIN=", "RIGHTMARGIN=", "INDENT=", "BLOCKINDENT=", "LEADING=", "TABSTOPS=", "ALIGN=",
               "KERNING=", "LETTERSPACING=", "<SPAN ", "CLASS=", "&amp;", "&lt;", "&nbsp;", "&#"});
    // Values are listed with their quotes, which dictEntry turns into \x22. The two picture names
    // match the files the target's folder holds, so an inserted name leads to a real picture.
    writeDict(dict / "template_source_fuzzer.dict",
              {"[movie]", "[variables]", "[shading]", "[[part]]", "[[part.item]]", "[[part.layer]]",
               "[[part.layer.frame]]", "[[part.layer.frame.layer]]", "width = ", "height = ", "frame_rate = ",
               "name = ", "size = ", "caption = ", "kind = ", "target = ", "variable = ", "default = ", "rect = ",
               "ellipse = ", "polygon = ", "colour = ", "opacity = ", "file = ", "\"picture.png\"", "\"picture.jpg\"",
               "\"shape\"", "\"colour\"", "\"slot\"", "\"image\"", "\"clip\"", "\"separator\"", "\"goto|/door\"",
               "\"0x336699\"", "templatecodeversion"});
    return 0;
}
