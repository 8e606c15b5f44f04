#pragma once

// The template description a designer writes (template.toml and its images),
// as the compiler reads it. Every element remembers the line it came from, so
// that a later check can name it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tintara::kovamake {

// A problem in a source: the file, the line (0 when unknown) and what is wrong.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::filesystem::path& file, int line, const std::string& problem);
    const std::filesystem::path& file() const { return file_; }
    int line() const { return line_; }
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path file_;
    int line_;
    std::string problem_;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// An outline in stage pixels: a rectangle, an ellipse in a rectangle, or a polygon.
struct Region {
    enum class Form { Rect, Ellipse, Polygon };
    Form form = Form::Rect;
    double x = 0, y = 0, width = 0, height = 0;        // Rect, Ellipse
    std::vector<std::pair<double, double>> points;      // Polygon
};

struct LayerSource;

struct ClipFrameSource {
    std::vector<LayerSource> layers;
};

struct LayerSource {
    enum class Kind {
        Shape,   // a drawn region of one colour
        Image,   // a picture file, scaled to its region
        Colour,  // a region tinted by a colour variable (movie colour text)
        Slot,    // a region showing the JPEG whose path the program sets into a variable
        Clip,    // a named clip with frames of its own, moved by "goto|" items
    };
    Kind kind = Kind::Shape;
    int line = 0;
    Region region;
    Rgb colour;                     // Shape
    int opacity = 100;              // Shape, Image: percent
    std::filesystem::path file;     // Image (resolved against the source folder)
    std::string variable;           // Colour, Slot
    Rgb defaultColour;              // Colour
    std::string name;               // Clip
    std::vector<ClipFrameSource> frames;  // Clip
};

struct ItemSource {
    int line = 0;
    bool separator = false;
    std::string caption, target, kind;  // kind as written: colour, file, goto, goto|/path
    std::string itemLine() const { return separator ? "-" : caption + "&" + target + "&" + kind; }
};

struct PartSource {
    int line = 0;
    std::string name;
    std::string size;  // the "setsize" argument, "WxH"
    std::vector<ItemSource> items;
    std::vector<LayerSource> layers;
};

struct ShadingSource {
    int line = 0;
    Region region;
    Rgb colour;
    int opacity = 50;  // percent alpha of the overlay's fill
};

struct TemplateSource {
    std::filesystem::path descriptionFile;
    int width = 0, height = 0;  // stage, pixels
    double frameRate = 12;
    std::vector<std::pair<std::string, std::string>> variables;  // root variables, in file order
    std::vector<PartSource> parts;
    std::optional<ShadingSource> shading;
};

// Reads "<folder>/template.toml" and checks it (kinds, colours, names, files).
TemplateSource readTemplateSource(const std::filesystem::path& folder);

// "0x" and six hexadecimal digits, red first.
std::optional<Rgb> parseMovieColour(const std::string& text);

}  // namespace tintara::kovamake
