/*
 * Keeps one template playing and steers it through variables and frame jumps. The constructor
 * unpacks the container, routes the player's commands to onCommand, and loads the template and
 * then the effects movie. Commands from the playing movie fill the item list, the declared size
 * and the collected parts. apply finds items in that list by caption and acts on their targets, so
 * what a change can reach depends on the commands received so far.
 */
#include "template_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "app/file_error.h"
#include "app/template_container.h"
#include "app/whole_file.h"
#include "batch_import_host.h"
#include "browser/template_version_check.h"
#include "console_platform.h"
#include "editing/colour_value.h"
#include "editing/item_line.h"
#include "editing/part_list.h"
#include "effects/effects_movie_bytes.h"
#include "gradient/gradient_renderer.h"
#include "imaging/image_import.h"
#include "imaging/picture_loader.h"
#include "movie/player.h"
#include "movie/swf/limits.h"

namespace tintara::kovarender {

namespace {

constexpr int kEffectsLevel = 100;
// Settling compares pictures this small: enough to see a change, cheap at every frame.
constexpr int kSettleSide = 256;

QString kindsText(const QStringList& kinds) { return kinds.join(QStringLiteral(" or ")); }

// A kind such as "goto|menu" also satisfies "goto"; the part after the bar is kept in the kind and
// split off later by jump.
bool kindMatches(const QString& kind, const QStringList& kinds) {
    for (const QString& k : kinds) {
        if (kind == k) return true;
        if (k == QLatin1String("goto") && kind.startsWith(QLatin1String("goto|"))) return true;
    }
    return false;
}

}  // namespace

TemplateSession::TemplateSession(const QString& templatePath, const QString& workFolder)
    : templatePath_(templatePath), workFolder_(workFolder) {
    QByteArray bytes;
    try {
        bytes = app::readWholeFile(templatePath, qint64(movie::limits::kMaxContainerBytes));
    } catch (const app::FileError& e) {
        // Turned into BadInput so that callers have a single exception type to catch for a
        // template that cannot be opened.
        throw BadInput(QStringLiteral("%1: %2").arg(templatePath, QString::fromStdString(e.what())));
    }
    const std::optional<QByteArray> movie = app::unpackContainer(bytes);
    if (!movie) throw BadInput(QStringLiteral("%1: not a template (no template container)").arg(templatePath));

    player_ = std::make_unique<movie::Player>(std::filesystem::path(QFile::encodeName(workFolder).toStdString()));
    // As the main window's player: the movie stretched over the picture on black.
    player_->setScaleMode(movie::ScaleMode::ExactFit);
    player_->setBackgroundOverride(QColor(Qt::black));
    // The handler and the collector must be ready before the movie is loaded, because loading runs
    // the first frame and the commands it sends would otherwise be missed. The handler captures
    // this; the unique_ptr member and the declared destructor leave the class neither copyable nor
    // movable, so the pointer stays valid.
    player_->setCommandHandler([this](const std::string& c, const std::string& a) { onCommand(c, a); });
    collector_.start();
    const auto* data = reinterpret_cast<const std::uint8_t*>(movie->constData());
    if (!player_->loadMovieBytes(0, std::span(data, std::size_t(movie->size()))))
        throw BadInput(QStringLiteral("%1: the template's movie cannot be played: %2")
                           .arg(templatePath, QString::fromStdString(player_->lastError())));
    // The variable exists only once the first frame has run, so this check cannot come before the
    // load. A template without it is checked as having an empty version.
    const QString version = variable(QStringLiteral("templatecodeversion")).value_or(QString());
    if (!browser::TemplateVersionCheck(version))
        throw BadInput(QStringLiteral("%1: a template of version \"%2\", not of version 2 (templatecodeversion)")
                           .arg(templatePath, version));
    const std::vector<std::uint8_t>& effectsMovie = effects::effectsMovieBytes();
    player_->loadMovieBytes(kEffectsLevel, effectsMovie);
}

// Defined here, where movie::Player is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TemplateSession::~TemplateSession() = default;

void TemplateSession::onCommand(const std::string& command, const std::string& args) {
    const QString name = QString::fromStdString(command), argument = QString::fromStdString(args);
    // The collector is asked first, and a command it takes does not reach the part list. Only what
    // both decline is tested for "setsize", in any letter case.
    if (collector_.handleCommand(command, args) || editing::applyPartListCommand(items_, name, argument)) return;
    const QString lower = name.toLower();
    if (lower == QLatin1String("setsize")) {
        // An argument that yields no size leaves the previous one in place. The 1e9 cap keeps a
        // huge value within int, so that renderSize can still report it as over the limit.
        if (const std::optional<QSizeF> size = editing::setSizePixels(argument))
            declared_ = QSize(int(std::nearbyint(std::min(size->width(), 1e9))),
                              int(std::nearbyint(std::min(size->height(), 1e9))));
    }
    // "clickitem" would open the window's dialogs and "alert" a message box: a
    // batch render has neither.
}

// A missing or non-numeric value gives 0. goToPart then refuses part 1 and above, while
// templateListing still lists the frame that is showing.
int TemplateSession::totalFrames() {
    bool ok = false;
    const int total = variable(QStringLiteral("_totalframes")).value_or(QString()).toInt(&ok);
    return ok ? total : 0;
}

std::optional<QString> TemplateSession::variable(const QString& name) {
    std::optional<std::string> value = player_->getVariable(name.toStdString());
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

QSize TemplateSession::declaredSize() const { return declared_.value_or(player_->stageSize()); }

void TemplateSession::goToPart(int part) {
    // Kept for the message in findItem. Parts count from 1 and the player's frames from 0, so part
    // 3 shows frame 2; callers must pass at least 1, which --part ensures.
    part_ = part;
    const int frames = totalFrames();
    if (part > frames)
        throw BadInput(QStringLiteral("--part %1: the template has %2 frames").arg(part).arg(frames));
    player_->gotoFrame(part - 1);
}

// The first item with exactly this caption decides: if its kind does not fit, the search ends with
// an error and does not try a later item of the same caption. Plain lines and separators are
// skipped, so a change cannot name them. The captions seen on the way are gathered for the final
// message, which tells the user what the part does offer.
QString TemplateSession::findItem(const Change& change, const QStringList& kinds) const {
    QStringList captions;
    for (const QString& line : items_) {
        const editing::ItemLine item(line);
        if (item.isPlain() || item.isSeparator()) continue;
        captions << item.caption();
        if (item.caption() != change.name) continue;
        const QString kind = item.kind().value_or(QString());
        if (!kindMatches(kind, kinds))
            throw BadInput(QStringLiteral("%1: the item \"%2\" is a %3 item, not %4")
                               .arg(change.option, change.name, kind, kindsText(kinds)));
        return line;
    }
    throw BadInput(QStringLiteral("%1: part %2 has no item \"%3\" (its items: %4)")
                       .arg(change.option)
                       .arg(part_)
                       .arg(change.name, captions.isEmpty() ? QStringLiteral("none") : captions.join(QStringLiteral(", "))));
}

void TemplateSession::setItemVariable(const Change& change, const QString& target, const QString& value) {
    if (!player_->setVariable(target.toStdString(), value.toStdString()))
        throw BadInput(QStringLiteral("%1: the template has no variable \"%2\"").arg(change.option, target));
}

// The kind "goto" moves the player as goToPart does, while "goto|menu" passes "menu" to
// tGotoFrame. A target that holds no frame leaves the movie where it is, without an error.
void TemplateSession::jump(const QString& kind, const QString& target) {
    const std::optional<int> frame = editing::itemFrame(target);
    if (!frame) return;
    if (kind == QLatin1String("goto"))
        player_->gotoFrame(*frame);
    else
        player_->tGotoFrame(kind.section(QLatin1Char('|'), 1, 1).toStdString(), *frame);
}

void TemplateSession::apply(const Change& change) {
    if (change.kind == Change::Kind::Set) {
        if (!player_->setVariable(change.name.toStdString(), change.value.toStdString()))
            throw BadInput(QStringLiteral("%1: the variable cannot be set").arg(change.option));
        return;
    }
    if (change.kind == Change::Kind::Goto) {
        // findItem has matched the kind against "goto", so line.kind() holds a value here. The
        // jump may bring new commands and with them another item list for the changes that follow.
        const editing::ItemLine line(findItem(change, {QStringLiteral("goto")}));
        jump(*line.kind(), *line.target());
        return;
    }
    if (change.kind == Change::Kind::Colour) {
        const editing::ItemLine line(findItem(change, {QStringLiteral("colour")}));
        setItemVariable(change, *line.target(), QStringLiteral("0x") + editing::ColourToMovieText(change.colour1));
        return;
    }
    // Image, Plain and Gradient get this far. They need the same "file" item and differ in where
    // the picture comes from. Looking up the item first means that a wrong caption is reported
    // before a picture is loaded or drawn.
    const editing::ItemLine line(findItem(change, {QStringLiteral("file")}));
    QImage picture;
    if (change.kind == Change::Kind::Image) {
        if (!QFileInfo(change.value).isFile())
            throw BadInput(QStringLiteral("%1: no such file").arg(change.option));
        QString whyNot;
        std::optional<QImage> loaded;
        // whyNot is filled by LoadPicture only. A file turned away by IsImportableImage leaves it
        // empty, and the message then carries no reason in brackets.
        if (imaging::IsImportableImage(change.value)) loaded = imaging::LoadPicture(change.value, &whyNot);
        if (!loaded)
            throw BadInput(QStringLiteral("%1: not a JPEG, bitmap or GIF picture%2")
                               .arg(change.option, whyNot.isEmpty() ? QString() : QStringLiteral(" (") + whyNot + ")"));
        picture = *loaded;
    } else if (change.kind == Change::Kind::Plain) {
        picture = imaging::PlainColourPicture(editing::colourFromValue(change.colour1));
    } else {
        ConsolePlatform platform;
        gradient::clsGradient gradient(platform);
        gradient.setColor1(change.colour1);
        gradient.setColor2(change.colour2);
        gradient.setAngle(change.angle);
        picture = QImage(gradient::kGradientPictureSide, gradient::kGradientPictureSide, QImage::Format_RGB32);
        // A new QImage of this kind has uninitialised pixels, so it gets the first colour before
        // the gradient is drawn over it.
        picture.fill(editing::colourFromValue(change.colour1));
        if (!gradient.DrawPicture(picture))
            throw BadInput(QStringLiteral("%1: the gradient could not be drawn: %2").arg(change.option, platform.lastMessage()));
    }
    // The host lives for one change, while the picture count belongs to the session and carries on
    // from one change to the next.
    BatchImportHost host(*player_, workFolder_, pictures_);
    if (std::optional<platform::Failure> failure = imaging::SendPicture(picture, *line.target(), host))
        throw BadInput(QStringLiteral("%1: %2 %3: %4").arg(change.option, failure->operation, failure->file, failure->reason));
    // Asked separately from the failure above: sending can report no failure although the movie
    // did not take the variable.
    if (!host.variableSet())
        throw BadInput(QStringLiteral("%1: the template has no variable \"%2\"").arg(change.option, *line.target()));
}

void TemplateSession::applyEffect(effects::Effect effect, int value) {
    if (!effects::writeEffect(*player_, effect, value)) {
        // Darkness and ShadingBlur depend on a clip inside the template, and the other effects on
        // the effects movie that the constructor loaded, so a refused write gets a message that
        // points to the right one.
        const bool shading = effect == effects::Effect::Darkness || effect == effects::Effect::ShadingBlur;
        throw BadInput(shading ? QStringLiteral("--effect: the template has no shading clip")
                               : QStringLiteral("--effect: the effects movie did not take the value"));
    }
}

void TemplateSession::settle(std::optional<int> frames) {
    if (frames) {
        // A count of 0 leaves the movie just as the changes and effects left it.
        for (int i = 0; i < *frames; ++i) player_->advanceFrame();
        return;
    }
    // A declared 800 x 400 is compared at 256 x 128. A very thin 10000 x 10 would scale to 256 x
    // 0, so expandedTo raises the short side to 1 and there is still something to compare.
    const QSize small = declaredSize().scaled(kSettleSide, kSettleSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // One second of frames, rounded up: a rate of 12.5 gives 13. The lower bound keeps at least
    // one step when the rate is 0.
    const int most = std::max(1, int(std::ceil(player_->frameRate())));
    QImage before = player_->render(small);
    for (int i = 0; i < most; ++i) {
        player_->advanceFrame();
        QImage after = player_->render(small);
        // Two equal pictures in a row end the wait, so a movie that pauses for a single frame
        // counts as settled; an explicit frame count gets past such a pause. A movie that keeps
        // changing simply runs out of steps, which is not an error.
        if (after == before) return;
        before = std::move(after);
    }
}

QImage TemplateSession::render(QSize size) { return player_->render(size); }

}  // namespace tintara::kovarender
