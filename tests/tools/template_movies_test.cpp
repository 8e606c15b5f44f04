// The sample templates as the program plays them: the commands of their first
// frame, colour regions and picture slots driven through their variables.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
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

TemplateSource sample(const char* name) {
    return tintara::kovamake::readTemplateSource(fs::path(TINTARA_SOURCE_DIR) / "templates" / name);
}

// What the first frame of a template must send, from its description.
Commands declaredCommands(const TemplateSource& t) {
    Commands c{{"setsize", t.parts[0].size}, {"clearitems", ""}};
    for (const auto& item : t.parts[0].items)
        c.emplace_back(item.separator ? "addseperator" : "additem", item.separator ? "" : item.itemLine());
    return c;
}

struct Played {
    QTemporaryDir dir;
    Player player{dir.path().toStdString()};
    Commands commands;

    explicit Played(const TemplateSource& t) {
        player.setCommandHandler([this](const std::string& c, const std::string& a) { commands.emplace_back(c, a); });
        EXPECT_TRUE(player.loadMovieBytes(0, tintara::kovamake::buildTemplateMovie(t))) << player.lastError();
        player.setScaleMode(tintara::movie::ScaleMode::ExactFit);
    }
    QImage frame() { return player.render(player.stageSize()); }
};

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
    EXPECT_NE(p.frame().pixelColor(centre(region)), QColor(255, 0, 0));
    ASSERT_TRUE(p.player.setVariable(region.variable, "0xFF0000"));
    p.player.advanceFrame();
    EXPECT_EQ(p.frame().pixelColor(centre(region)), QColor(255, 0, 0));
}

TEST(SampleTemplates, SlotShowsTheJpegWhosePathIsSetScaledToTheSlot) {
    const TemplateSource t = sample("KitchenWall");
    const LayerSource& slot = firstLayer(t, LayerSource::Kind::Slot);
    Played p(t);
    // A 16 x 8 picture: left half green, right half blue.
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) picture.setPixelColor(x, y, QColor(0, 0, 220));
    const QString path = p.dir.filePath("KovaImport001.jpg");
    ASSERT_TRUE(picture.save(path, "JPG", 95));

    ASSERT_TRUE(p.player.setVariable(slot.variable, path.toStdString()));
    for (int i = 0; i < 3; ++i) p.player.advanceFrame();  // load, then scale
    const QImage f = p.frame();
    const int left = int(slot.region.x + slot.region.width / 4), right = int(slot.region.x + slot.region.width * 3 / 4);
    const int y = int(slot.region.y + slot.region.height / 2);
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
    };
    EXPECT_TRUE(near(f.pixelColor(left, y), QColor(0, 200, 0))) << f.pixelColor(left, y).name().toStdString();
    EXPECT_TRUE(near(f.pixelColor(right, y), QColor(0, 0, 220))) << f.pixelColor(right, y).name().toStdString();
    // Scaled to the slot: its corners are the picture's, just inside the region.
    EXPECT_TRUE(near(f.pixelColor(int(slot.region.x) + 2, int(slot.region.y) + 2), QColor(0, 200, 0)));
    EXPECT_TRUE(near(f.pixelColor(int(slot.region.x + slot.region.width) - 3, int(slot.region.y + slot.region.height) - 3),
                     QColor(0, 0, 220)));
}

}  // namespace
