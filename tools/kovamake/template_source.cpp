#include "template_source.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace tintara::kovamake {

namespace fs = std::filesystem;

SourceError::SourceError(const fs::path& file, int line, const std::string& problem)
    : std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + problem),
      file_(file),
      line_(line),
      problem_(problem) {}

std::optional<Rgb> parseMovieColour(const std::string& text) {
    if (text.size() != 8 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
    if (!std::all_of(text.begin() + 2, text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    const unsigned long v = std::stoul(text.substr(2), nullptr, 16);
    return Rgb{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

namespace {

// The root variables a template may declare; nothing else is passed to the movie.
const std::set<std::string> kRootVariables = {
    "templatecodeversion", "category", "title", "price", "description", "objectmakersitename",
    "objectmakersite", "templatemakersitename", "templatemakersite"};

class Reader {
public:
    explicit Reader(fs::path folder) : folder_(std::move(folder)), file_(folder_ / "template.toml") {}

    TemplateSource read() {
        if (!fs::is_regular_file(file_)) throw SourceError(file_, 0, "missing template description");
        toml::table root;
        try {
            root = toml::parse_file(file_.string());
        } catch (const toml::parse_error& e) {
            throw SourceError(file_, int(e.source().begin.line), std::string(e.description()));
        }
        TemplateSource t;
        t.descriptionFile = file_;
        readMovie(root, t);
        readVariables(root, t);
        readShading(root, t);
        readParts(root, t);
        return t;
    }

private:
    [[noreturn]] void fail(const toml::node* where, const std::string& problem) const {
        throw SourceError(file_, where ? int(where->source().begin.line) : 0, problem);
    }
    static int lineOf(const toml::node& n) { return int(n.source().begin.line); }

    const toml::table& table(const toml::node& n, const std::string& what) const {
        if (!n.is_table()) fail(&n, what + " must be a table");
        return *n.as_table();
    }

    std::string text(const toml::table& t, const std::string& key, const std::optional<std::string>& fallback) const {
        const toml::node* n = t.get(key);
        if (!n) {
            if (!fallback) fail(&t, "missing \"" + key + "\"");
            return *fallback;
        }
        if (!n->is_string()) fail(n, "\"" + key + "\" must be text");
        return n->as_string()->get();
    }

    double number(const toml::table& t, const std::string& key, std::optional<double> fallback) const {
        const toml::node* n = t.get(key);
        if (!n) {
            if (!fallback) fail(&t, "missing \"" + key + "\"");
            return *fallback;
        }
        if (auto v = n->value<double>()) return *v;
        fail(n, "\"" + key + "\" must be a number");
    }

    Rgb colour(const toml::table& t, const std::string& key, std::optional<Rgb> fallback) const {
        const toml::node* n = t.get(key);
        if (!n) {
            if (!fallback) fail(&t, "missing \"" + key + "\"");
            return *fallback;
        }
        if (!n->is_string()) fail(n, "\"" + key + "\" must be a colour such as \"0xFF8000\"");
        auto c = parseMovieColour(n->as_string()->get());
        if (!c) fail(n, "bad colour \"" + n->as_string()->get() + "\" (expected 0x and six hexadecimal digits)");
        return *c;
    }

    int percent(const toml::table& t, const std::string& key, int fallback) const {
        double v = number(t, key, fallback);
        if (v < 0 || v > 100) fail(t.get(key), "\"" + key + "\" must be between 0 and 100");
        return int(v);
    }

    void readMovie(const toml::table& root, TemplateSource& t) const {
        const toml::node* m = root.get("movie");
        if (!m) fail(&root, "missing [movie] table with width and height");
        const toml::table& movie = table(*m, "[movie]");
        t.width = int(number(movie, "width", std::nullopt));
        t.height = int(number(movie, "height", std::nullopt));
        t.frameRate = number(movie, "frame_rate", 12);
        if (t.width < 1 || t.height < 1 || t.width > 4096 || t.height > 4096)
            fail(&movie, "the stage must be 1 to 4096 pixels a side");
        if (t.frameRate < 1 || t.frameRate > 120) fail(movie.get("frame_rate"), "frame_rate must be 1 to 120");
    }

    void readVariables(const toml::table& root, TemplateSource& t) const {
        bool hasVersion = false;
        if (const toml::node* v = root.get("variables")) {
            for (auto&& [key, value] : table(*v, "[variables]")) {
                const std::string name(key.str());
                if (!kRootVariables.count(name)) fail(&value, "unknown root variable \"" + name + "\"");
                if (!value.is_string()) fail(&value, "\"" + name + "\" must be text");
                t.variables.emplace_back(name, value.as_string()->get());
                hasVersion = hasVersion || name == "templatecodeversion";
            }
        }
        // Templates of this program declare the code version it loads.
        if (!hasVersion) t.variables.insert(t.variables.begin(), {"templatecodeversion", "2"});
    }

    Region region(const toml::table& t) const {
        Region r;
        auto box = [&](const char* key, Region::Form form) -> bool {
            const toml::node* n = t.get(key);
            if (!n) return false;
            const toml::array* a = n->as_array();
            if (!a || a->size() != 4) fail(n, std::string("\"") + key + "\" must be [x, y, width, height]");
            double v[4];
            for (std::size_t i = 0; i < 4; ++i) {
                auto d = (*a)[i].value<double>();
                if (!d) fail(n, std::string("\"") + key + "\" must hold numbers");
                v[i] = *d;
            }
            if (v[2] <= 0 || v[3] <= 0) fail(n, std::string("\"") + key + "\" must have a positive size");
            r.form = form;
            r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
            return true;
        };
        if (box("rect", Region::Form::Rect) || box("ellipse", Region::Form::Ellipse)) return r;
        if (const toml::node* n = t.get("polygon")) {
            const toml::array* a = n->as_array();
            if (!a || a->size() < 3) fail(n, "\"polygon\" must list at least three [x, y] points");
            for (auto&& p : *a) {
                const toml::array* xy = p.as_array();
                if (!xy || xy->size() != 2 || !(*xy)[0].value<double>() || !(*xy)[1].value<double>())
                    fail(n, "\"polygon\" points must be [x, y]");
                r.points.emplace_back(*(*xy)[0].value<double>(), *(*xy)[1].value<double>());
            }
            r.form = Region::Form::Polygon;
            return r;
        }
        fail(&t, "a layer needs \"rect\", \"ellipse\" or \"polygon\"");
    }

    void readShading(const toml::table& root, TemplateSource& t) const {
        const toml::node* n = root.get("shading");
        if (!n) return;
        const toml::table& s = table(*n, "[shading]");
        ShadingSource sh;
        sh.line = lineOf(s);
        sh.region = region(s);
        sh.colour = colour(s, "colour", Rgb{0, 0, 0});
        sh.opacity = percent(s, "opacity", 50);
        t.shading = sh;
    }

    std::string variableName(const toml::table& t) const {
        std::string v = text(t, "variable", std::nullopt);
        const bool ok = !v.empty() && (std::isalpha(static_cast<unsigned char>(v[0])) || v[0] == '_') &&
                        std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (!ok) fail(t.get("variable"), "\"" + v + "\" is no variable name (letters, digits and _)");
        return v;
    }

    LayerSource layer(const toml::node& n, bool insideClip) const {
        const toml::table& t = table(n, "a layer");
        LayerSource l;
        l.line = lineOf(t);
        const std::string kind = text(t, "kind", std::nullopt);
        if (kind == "shape") {
            l.kind = LayerSource::Kind::Shape;
            l.region = region(t);
            l.colour = colour(t, "colour", std::nullopt);
            l.opacity = percent(t, "opacity", 100);
        } else if (kind == "image") {
            l.kind = LayerSource::Kind::Image;
            l.region = region(t);
            l.file = folder_ / text(t, "file", std::nullopt);
            if (!fs::is_regular_file(l.file)) fail(t.get("file"), "missing image file \"" + l.file.string() + "\"");
            l.opacity = percent(t, "opacity", 100);
        } else if (kind == "colour" && !insideClip) {
            l.kind = LayerSource::Kind::Colour;
            l.region = region(t);
            l.variable = variableName(t);
            l.defaultColour = colour(t, "default", Rgb{255, 255, 255});
        } else if (kind == "slot" && !insideClip) {
            l.kind = LayerSource::Kind::Slot;
            l.region = region(t);
            if (l.region.form != Region::Form::Rect) fail(&t, "a slot layer needs \"rect\"");
            l.variable = variableName(t);
        } else if (kind == "clip" && !insideClip) {
            l.kind = LayerSource::Kind::Clip;
            l.name = text(t, "name", std::nullopt);
            const toml::node* frames = t.get("frame");
            if (!frames || !frames->is_array_of_tables() || frames->as_array()->empty())
                fail(&t, "a clip needs one or more [[...frame]] tables");
            for (auto&& f : *frames->as_array()) {
                ClipFrameSource cf;
                if (const toml::node* layers = table(f, "a clip frame").get("layer")) {
                    if (!layers->is_array_of_tables()) fail(layers, "\"layer\" must be [[...layer]] tables");
                    for (auto&& ln : *layers->as_array()) cf.layers.push_back(layer(ln, true));
                }
                l.frames.push_back(std::move(cf));
            }
        } else {
            fail(t.get("kind"), "unknown layer kind \"" + kind + "\"" +
                                    (insideClip ? " inside a clip (shape or image)" : ""));
        }
        return l;
    }

    ItemSource item(const toml::node& n) const {
        const toml::table& t = table(n, "an item");
        ItemSource it;
        it.line = lineOf(t);
        it.kind = text(t, "kind", std::nullopt);
        std::string lower = it.kind;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "separator") {
            it.separator = true;
            return it;
        }
        const bool known = lower == "colour" || lower == "file" || lower == "goto" ||
                           (lower.rfind("goto|", 0) == 0 && lower.size() > 5);
        if (!known) fail(t.get("kind"), "unknown item kind \"" + it.kind + "\"");
        it.caption = text(t, "caption", std::nullopt);
        it.target = text(t, "target", std::nullopt);
        // "&" separates the fields of an item line and cannot be escaped.
        if (it.caption.find('&') != std::string::npos || it.target.find('&') != std::string::npos)
            fail(&t, "captions and targets cannot contain \"&\"");
        return it;
    }

    void readParts(const toml::table& root, TemplateSource& t) const {
        const toml::node* parts = root.get("part");
        if (!parts || !parts->is_array_of_tables() || parts->as_array()->empty())
            fail(&root, "a template needs one or more [[part]] tables");
        std::set<std::string> names;
        for (auto&& pn : *parts->as_array()) {
            const toml::table& pt = table(pn, "[[part]]");
            PartSource p;
            p.line = lineOf(pt);
            p.name = text(pt, "name", std::nullopt);
            if (!names.insert(p.name).second) fail(pt.get("name"), "duplicate part name \"" + p.name + "\"");
            p.size = text(pt, "size", std::to_string(t.width) + "x" + std::to_string(t.height));
            if (const toml::node* items = pt.get("item")) {
                if (!items->is_array_of_tables()) fail(items, "\"item\" must be [[part.item]] tables");
                for (auto&& in : *items->as_array()) p.items.push_back(item(in));
            }
            if (const toml::node* layers = pt.get("layer")) {
                if (!layers->is_array_of_tables()) fail(layers, "\"layer\" must be [[part.layer]] tables");
                for (auto&& ln : *layers->as_array()) p.layers.push_back(layer(ln, false));
            }
            t.parts.push_back(std::move(p));
        }
    }

    fs::path folder_;
    fs::path file_;
};

}  // namespace

TemplateSource readTemplateSource(const fs::path& folder) { return Reader(folder).read(); }

}  // namespace tintara::kovamake
