// The sample templates as the program plays them: the commands of their first
// frame, colour regions and picture slots driven through their variables.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "movie/player.h"
#include "movie_builder.h"
#include "scripts.h"
#include "template_source.h"

namespace fs = std::filesystem;
using tintara::kovamake::LayerSource;
using tintara::kovamake::TemplateSource;
using tintara::movie::Player;

namespace {

using Commands = std::vector<std::pair<std::string, std::string>>;

// Reads the description from the source tree; the tests compile it themselves in Played.
TemplateSource sample(const char* name) {
    return tintara::kovamake::readTemplateSource(fs::path(TINTARA_SOURCE_DIR) / "templates" / name);
}

// What the first frame of a template must send, from its description.
Commands declaredCommands(const TemplateSource& t) {
    // A part with one item and one separator gives four commands: setsize, clearitems, additem
    // with the item's line, and addseperator with an empty argument. The spelling has to match
    // what the movie sends.
    Commands c{{"setsize", t.parts[0].size}, {"clearitems", ""}};
    for (const auto& item : t.parts[0].items)
        c.emplace_back(item.separator ? "addseperator" : "additem", item.separator ? "" : item.itemLine());
    return c;
}

struct Played {
    QTemporaryDir dir;
    // Must be declared after dir, whose path it is given: members are initialised in the order of
    // declaration.
    Player player{dir.path().toStdString()};
    Commands commands;

    explicit Played(const TemplateSource& t) {
        // Set before the movie is loaded, because the first frame's commands are sent while
        // loading and would otherwise be missed. The handler keeps a pointer to this object, which
        // therefore has to stay where it is.
        player.setCommandHandler([this](const std::string& c, const std::string& a) { commands.emplace_back(c, a); });
        EXPECT_TRUE(player.loadMovieBytes(0, tintara::kovamake::buildTemplateMovie(t))) << player.lastError();
        player.setScaleMode(tintara::movie::ScaleMode::ExactFit);
    }
    // Rendered at the stage's own size, so a region's coordinates can be used as pixel
    // coordinates.
    QImage frame() { return player.render(player.stageSize()); }
};

// Looks in the first part and returns a reference into t, so the template must outlive the result.
// Throws when no layer is of that kind.
const LayerSource& firstLayer(const TemplateSource& t, LayerSource::Kind kind) {
    for (const auto& l : t.parts[0].layers)
        if (l.kind == kind) return l;
    throw std::logic_error("no such layer");
}

QPoint centre(const LayerSource& l) {
    return QPoint(int(l.region.x + l.region.width / 2), int(l.region.y + l.region.height / 2));
}

TEST(SampleTemplates, FirstFrameSendsTheDeclaredCommandsInOrder) {
    for (const char* name : {"Sofa", "Cushion", "Wardrobe", "KitchenWall"}) {
        SCOPED_TRACE(name);
        const TemplateSource t = sample(name);
        Played p(t);
        EXPECT_EQ(p.commands, declaredCommands(t));
        EXPECT_EQ(p.player.getVariable("templatecodeversion"), "2");
    }
}

TEST(SampleTemplates, ColourVariableTintsItsRegionOnTheNextFrame) {
    const TemplateSource t = sample("KitchenWall");
    const LayerSource& region = firstLayer(t, LayerSource::Kind::Colour);
    Played p(t);
    // Without this check, a region that was red from the start would pass the last one.
    EXPECT_NE(p.frame().pixelColor(centre(region)), QColor(255, 0, 0));
    ASSERT_TRUE(p.player.setVariable(region.variable, "0xFF0000"));
    p.player.advanceFrame();
    EXPECT_EQ(p.frame().pixelColor(centre(region)), QColor(255, 0, 0));
}

// Looser than exact comparison because the pictures pass through JPEG and scaling: a difference of
// 23 in a channel is accepted, 24 is not.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

// A JPEG of the player's folder: left half one colour, right half another.
QString writeJpeg(Played& p, const QString& name, QSize size, QColor left, QColor right) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(left);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) picture.setPixelColor(x, y, right);
    const QString path = p.dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "JPG", 95));
    return path;
}

// To be called after a picture variable or the frame is changed and before rendering, since the
// picture needs some frames to arrive and be fitted.
void settle(Played& p) {
    for (int i = 0; i < 3; ++i) p.player.advanceFrame();  // load, then scale
}

// Pictures of other proportions, one after the other into one slot: each fills the slot
// exactly, from its own size, whatever the picture before it.
TEST(SampleTemplates, SlotFitsEachPictureToItselfWhateverCameBefore) {
    const TemplateSource t = sample("KitchenWall");
    const LayerSource& slot = firstLayer(t, LayerSource::Kind::Slot);
    Played p(t);
    struct Picture {
        QSize size;
        QColor left, right;
    };
    // Proportions of 2 to 1, 1 to 3 and 6 to 1: a scale kept from the picture before would leave
    // the slot partly empty or overfilled. The colours differ as well, so an old picture cannot
    // pass for the new one.
    const Picture pictures[] = {
        {{16, 8}, QColor(0, 200, 0), QColor(0, 0, 220)},
        {{8, 24}, QColor(220, 0, 0), QColor(230, 200, 0)},
        {{60, 10}, QColor(200, 0, 200), QColor(0, 200, 200)},
    };
    const auto& r = slot.region;
    // x1 and y1 are the first pixels past the slot, so x1 - 3 lies as far inside the right edge as
    // x0 + 2 does inside the left.
    const int x0 = int(r.x), y0 = int(r.y), x1 = int(r.x + r.width), y1 = int(r.y + r.height), ym = int(r.y + r.height / 2);
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        const Picture& pic = pictures[i];
        SCOPED_TRACE("picture " + std::to_string(i + 1));
        const QString path = writeJpeg(p, QStringLiteral("KovaImport%1.jpg").arg(i), pic.size, pic.left, pic.right);
        ASSERT_TRUE(p.player.setVariable(slot.variable, path.toStdString()));
        settle(p);
        const QImage f = p.frame();
        // With is false, the colour must be absent at that point, which shows that the picture
        // does not spill over.
        auto expectAt = [&](int x, int y, QColor c, bool is) {
            EXPECT_EQ(near(f.pixelColor(x, y), c), is) << "(" << x << ", " << y << ") " << f.pixelColor(x, y).name().toStdString();
        };
        // Corners just inside the slot show the picture's; just outside, nothing of it.
        expectAt(x0 + 2, y0 + 2, pic.left, true);
        expectAt(x0 + 2, y1 - 3, pic.left, true);
        expectAt(x1 - 3, y0 + 2, pic.right, true);
        expectAt(x1 - 3, y1 - 3, pic.right, true);
        expectAt(x1 + 2, ym, pic.right, false);
        expectAt(x0 + 10, y1 + 2, pic.left, false);
        expectAt(x1 - 10, y1 + 2, pic.right, false);
    }
}

// Every part of every sample, restyled, looks the same at each showing: stepped through
// forwards, backwards and forwards again.
TEST(SampleTemplates, PartsLookTheSameAfterJumpsBackAndForth) {
    const QColor styles[] = {QColor(200, 30, 40), QColor(30, 160, 60), QColor(40, 60, 190), QColor(210, 180, 20)};
    for (const char* name : {"Sofa", "Cushion", "Wardrobe", "KitchenWall"}) {
        SCOPED_TRACE(name);
        const TemplateSource t = sample(name);
        // The second player is left unstyled, to compare against.
        Played p(t), plain(t);
        std::set<std::string> styled;
        std::size_t n = 0;
        for (const auto& part : t.parts)
            for (const auto& layer : part.layers) {
                // A variable may drive layers in several parts; it is set once, so a later layer
                // does not replace its colour.
                if (!styled.insert(layer.variable).second) continue;
                const QColor c = styles[n++ % std::size(styles)];
                if (layer.kind == LayerSource::Kind::Colour) {
                    // name() gives "#c81e28" for the first style; dropping the "#" and raising the
                    // case gives "0xC81E28", the form the variable takes.
                    ASSERT_TRUE(p.player.setVariable(layer.variable, "0x" + c.name().mid(1).toUpper().toStdString()));
                } else if (layer.kind == LayerSource::Kind::Slot) {
                    const QString path = writeJpeg(p, QString::fromStdString(layer.variable + ".jpg"), {24, 16}, c, c.darker());
                    ASSERT_TRUE(p.player.setVariable(layer.variable, path.toStdString()));
                }
            }
        auto show = [](Played& q, int part) {
            q.player.gotoFrame(part);
            settle(q);
            return q.frame();
        };
        const int parts = int(t.parts.size());
        std::vector<QImage> first;
        for (int k = 0; k < parts; ++k) {
            first.push_back(show(p, k));
            // If the styles did not show, the comparisons further down would merely prove that
            // unstyled parts stay the same.
            EXPECT_NE(first.back(), show(plain, k)) << "restyling shows on part " << t.parts[k].name;
        }
        // For three parts the steps are 1, 0, 1, 2, starting from part 2, where the loop above
        // ended. A template with one part has no steps.
        std::vector<int> steps;
        for (int k = parts - 2; k >= 0; --k) steps.push_back(k);
        for (int k = 1; k < parts; ++k) steps.push_back(k);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int k = steps[i];
            // Exact equality, so even a small remnant of another part fails. With three parts,
            // steps 0 and 1 are reported as going back and 2 and 3 as going forth.
            EXPECT_TRUE(show(p, k) == first[std::size_t(k)])
                << "part " << t.parts[std::size_t(k)].name << (i + 1 < std::size_t(parts) ? " going back" : " going forth again");
        }
    }
}

// Every layer of every part has a depth of its own on the main timeline, which holds 16383.
TEST(TemplateMovie, MoreLayersThanTheTimelineHoldsAreASourceError) {
    TemplateSource t = sample("Cushion");
    LayerSource shape;
    shape.region = {tintara::kovamake::Region::Form::Rect, 0, 0, 10, 10, {}};
    t.parts.push_back(t.parts[0]);
    t.parts[1].name = "Many";
    // A made-up line, so the error can only have it from the part that is too large.
    t.parts[1].line = 99;
    // 17 more than the 16383 depths, even before the first part's layers are counted.
    t.parts[1].layers.assign(16400, shape);
    try {
        tintara::kovamake::buildTemplateMovie(t);
        ADD_FAILURE() << "built";
    } catch (const tintara::kovamake::SourceError& e) {
        EXPECT_EQ(e.line(), 99);
        EXPECT_NE(e.problem().find("more layers"), std::string::npos) << e.what();
    }
}

}  // namespace
