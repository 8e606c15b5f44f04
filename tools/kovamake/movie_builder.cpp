#include "movie_builder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "movie/swf/assembler.h"
#include "movie/swf/limits.h"
#include "movie/swf/writer.h"
#include "scripts.h"
#include "shapes.h"

namespace tintara::kovamake {

namespace swf = movie::swf;

namespace {

// The highest depth of a timeline's own zone; depths above it belong to scripts.
constexpr std::size_t kMaxTimelineDepth = 16383;

std::int32_t twips(double pixels) { return std::int32_t(std::lround(pixels * 20)); }

swf::Rgba rgba(const Rgb& c, int opacity = 100) {
    return {c.r, c.g, c.b, std::uint8_t(std::lround(opacity * 255.0 / 100))};
}

swf::PlaceObject placement(std::uint16_t depth, std::uint16_t id) {
    swf::PlaceObject p;
    p.depth = depth;
    p.characterId = id;
    return p;
}

swf::Matrix translation(double x, double y) {
    swf::Matrix m;
    m.tx = twips(x), m.ty = twips(y);
    return m;
}

class Builder {
public:
    explicit Builder(const TemplateSource& s)
        : source_(s),
          w_({.version = 6,
              .stage = {0, s.width * 20, 0, s.height * 20},
              .frameRate = s.frameRate,
              .compressed = true}) {}

    // Every part has depths of its own: its layers, then above all parts' layers the shading
    // that stays for the whole movie, then one controller depth per part. A jump back to a
    // part keeps a clip that sits at the same depth in the frame it leaves and the frame it
    // rebuilds, whatever the clip; with depths shared between parts, a later part's clip
    // (and its controller with its script) would stay in place of the earlier part's.
    std::vector<std::uint8_t> build() {
        w_.backgroundColor({255, 255, 255, 255});
        emptySprite_ = newId();
        w_.defineSprite(emptySprite_, [](swf::SpriteWriter&) {});
        std::size_t layerCount = 0;
        for (const PartSource& part : source_.parts) layerCount += part.layers.size();
        if (layerCount + 1 + source_.parts.size() > kMaxTimelineDepth)
            fail(source_.parts.back().line, "the parts have more layers than a movie's timeline holds (" +
                                                std::to_string(kMaxTimelineDepth - 1 - source_.parts.size()) + ")");
        const auto shadingDepth = std::uint16_t(layerCount + 1);
        std::size_t firstDepth = 1;
        std::optional<std::uint16_t> previousController;
        const PartSource* previous = nullptr;
        for (std::size_t k = 0; k < source_.parts.size(); ++k) {
            const PartSource& part = source_.parts[k];
            if (previous) {
                for (std::size_t i = 1; i <= previous->layers.size(); ++i) w_.remove(std::uint16_t(firstDepth - i));
            }
            if (previousController) w_.remove(*previousController);
            for (std::size_t i = 0; i < part.layers.size(); ++i) placeLayer(part.layers[i], std::uint16_t(firstDepth + i));
            if (k == 0 && source_.shading) placeShading(*source_.shading, shadingDepth);
            previousController.reset();
            const auto controllerDepth = std::uint16_t(shadingDepth + 1 + k);
            if (placeController(part, controllerDepth)) previousController = controllerDepth;
            firstDepth += part.layers.size();
            previous = &part;
            w_.doAction(frameScript(source_, k));
            w_.showFrame();
        }
        // The closing frame keeps the last part on show and announces it.
        w_.doAction(frameScript(source_, source_.parts.size()));
        w_.showFrame();
        return w_.finish();
    }

private:
    std::uint16_t newId() { return nextId_++; }

    [[noreturn]] void fail(int line, const std::string& problem) const {
        throw SourceError(source_.descriptionFile, line, problem);
    }

    // The player's bitmap limits: a template it would refuse is not written.
    void checkPictureSize(int line, const std::string& file, QSize size) const {
        const auto w = std::uint64_t(size.width()), h = std::uint64_t(size.height());
        if (w <= movie::limits::kMaxBitmapSide && h <= movie::limits::kMaxBitmapSide && w * h <= movie::limits::kMaxBitmapPixels) return;
        fail(line, "\"" + file + "\" is " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels; a picture may have at most " + std::to_string(movie::limits::kMaxBitmapSide) +
                       " pixels a side and " + std::to_string(movie::limits::kMaxBitmapPixels) + " pixels in all");
    }

    // One bitmap character per image file, whatever the number of layers showing it.
    std::pair<std::uint16_t, QSize> bitmap(const LayerSource& layer) {
        const std::string key = layer.file.string();
        if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
        QFile f(QString::fromStdString(key));
        if (!f.open(QIODevice::ReadOnly)) fail(layer.line, "cannot read image file \"" + key + "\"");
        const QByteArray bytes = f.readAll();
        const bool jpeg = bytes.startsWith("\xFF\xD8");
        if (!jpeg && !bytes.startsWith("\x89PNG\r\n\x1A\n"))
            fail(layer.line, "\"" + key + "\" is neither a PNG nor a JPEG image");
        // The size from the header, checked against what the player shows before anything is decoded.
        QImageReader reader(QString::fromStdString(key));
        const QSize size = reader.size();
        if (!size.isValid()) fail(layer.line, std::string(jpeg ? "unreadable JPEG \"" : "unreadable PNG \"") + key + "\"");
        checkPictureSize(layer.line, key, size);
        const std::uint16_t id = newId();
        if (jpeg) {
            w_.defineBitsJpeg2(id, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
        } else {
            QImage image;
            if (!image.loadFromData(bytes, "PNG")) fail(layer.line, "unreadable PNG \"" + key + "\"");
            image = image.convertToFormat(QImage::Format_RGBA8888);
            std::vector<std::uint8_t> rgba;
            rgba.reserve(std::size_t(size.width()) * size.height() * 4);
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = image.constScanLine(y);
                rgba.insert(rgba.end(), line, line + size.width() * 4);
            }
            w_.defineBitmapRgba(id, size.width(), size.height(), rgba);
        }
        return bitmaps_[key] = {id, size};
    }

    std::uint16_t imageShape(const LayerSource& layer) {
        auto [bitmapId, size] = bitmap(layer);
        // The picture fills the region's bounding box; the outline clips it.
        const Region r = boundingBox(layer.region);
        swf::Matrix m;
        m.a = r.width * 20 / size.width();
        m.d = r.height * 20 / size.height();
        m.tx = twips(r.x), m.ty = twips(r.y);
        const std::uint16_t id = newId();
        w_.defineShape(id, regionShape(layer.region, swf::bitmapFill(bitmapId, m, swf::FillType::ClippedBitmap)));
        return id;
    }

    std::uint16_t solidShape(const Region& r, const swf::Rgba& c) {
        const std::uint16_t id = newId();
        w_.defineShape(id, regionShape(r, swf::solidFill(c)));
        return id;
    }

    // Shapes and images, drawn in stage coordinates (also inside clips).
    std::uint16_t plainLayer(const LayerSource& layer) {
        return layer.kind == LayerSource::Kind::Image ? imageShape(layer) : solidShape(layer.region, rgba(layer.colour, layer.opacity));
    }

    void placeLayer(const LayerSource& layer, std::uint16_t depth) {
        switch (layer.kind) {
            case LayerSource::Kind::Shape:
            case LayerSource::Kind::Image: {
                swf::PlaceObject p = placement(depth, plainLayer(layer));
                if (layer.kind == LayerSource::Kind::Image && layer.opacity < 100) {
                    swf::ColorTransform cx;
                    cx.aMul = std::int16_t(std::lround(layer.opacity * 256.0 / 100));
                    p.colorTransform = cx;
                }
                w_.place(p);
                break;
            }
            case LayerSource::Kind::Colour: {
                // White under the tint: Color.setRGB replaces every channel.
                const std::uint16_t shape = solidShape(layer.region, {255, 255, 255, 255});
                const std::uint16_t sprite = newId();
                w_.defineSprite(sprite, [&](swf::SpriteWriter& s) {
                    s.place(placement(1, shape));
                    s.showFrame();
                });
                swf::PlaceObject p = placement(depth, sprite);
                p.name = colourRegionName(layer.variable);
                w_.place(p);
                break;
            }
            case LayerSource::Kind::Slot: {
                double dx, dy;
                const Region local = regionAtOrigin(layer.region, dx, dy);
                const std::uint16_t backdrop = solidShape(local, {224, 224, 224, 255});
                const std::uint16_t sprite = newId();
                // The picture's holders are made by the controller's script (scripts.cpp).
                w_.defineSprite(sprite, [&](swf::SpriteWriter& s) {
                    s.place(placement(1, backdrop));
                    s.showFrame();
                });
                swf::PlaceObject p = placement(depth, sprite);
                p.name = slotName(layer.variable);
                p.matrix = translation(dx, dy);
                w_.place(p);
                break;
            }
            case LayerSource::Kind::Clip: {
                std::vector<std::vector<std::uint16_t>> frames;
                for (const ClipFrameSource& f : layer.frames) {
                    std::vector<std::uint16_t> ids;
                    for (const LayerSource& l : f.layers) ids.push_back(plainLayer(l));
                    frames.push_back(std::move(ids));
                }
                const std::uint16_t sprite = newId();
                w_.defineSprite(sprite, [&](swf::SpriteWriter& s) {
                    std::size_t previous = 0;
                    for (std::size_t k = 0; k < frames.size(); ++k) {
                        for (std::size_t d = 1; d <= previous; ++d) s.remove(std::uint16_t(d));
                        for (std::size_t i = 0; i < frames[k].size(); ++i) s.place(placement(std::uint16_t(i + 1), frames[k][i]));
                        if (k == 0) s.doAction(swf::Assembler().Stop());
                        previous = frames[k].size();
                        s.showFrame();
                    }
                });
                swf::PlaceObject p = placement(depth, sprite);
                p.name = layer.name;
                w_.place(p);
                break;
            }
        }
    }

    void placeShading(const ShadingSource& shading, std::uint16_t depth) {
        const std::uint16_t shape = solidShape(shading.region, rgba(shading.colour, shading.opacity));
        const std::uint16_t sprite = newId();
        w_.defineSprite(sprite, [&](swf::SpriteWriter& s) {
            s.place(placement(1, shape));
            s.showFrame();
        });
        swf::PlaceObject p = placement(depth, sprite);
        p.name = "shading";
        w_.place(p);
    }

    bool placeController(const PartSource& part, std::uint16_t depth) {
        const swf::Assembler code = controllerScript(part);
        if (code.size() == 0) return false;
        swf::PlaceObject p = placement(depth, emptySprite_);
        swf::ClipAction onLoadAndFrame;
        onLoadAndFrame.events = swf::clip_event::Load | swf::clip_event::EnterFrame;
        onLoadAndFrame.actions = code.bytes();
        p.clipActions.push_back(std::move(onLoadAndFrame));
        w_.place(p);
        return true;
    }

    const TemplateSource& source_;
    swf::MovieWriter w_;
    std::uint16_t nextId_ = 1;
    std::uint16_t emptySprite_ = 0;
    std::map<std::string, std::pair<std::uint16_t, QSize>> bitmaps_;
};

}  // namespace

std::vector<std::uint8_t> buildTemplateMovie(const TemplateSource& source) { return Builder(source).build(); }

}  // namespace tintara::kovamake
