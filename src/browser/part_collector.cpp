/*
 * Gathers part names from a movie's commands. After start, handleCommand fills the list while
 * stepFrames moves the player on, until a valid "selectpart" closes the collecting.
 */
#include "browser/part_collector.h"

#include <QString>

#include <cmath>

#include "movie/player.h"

namespace tintara::browser {

void PartCollector::start() {
    parts_.clear();
    collecting_ = true;
}

void PartCollector::stepFrames(movie::Player& player) {
    for (int frame = 1;; ++frame) {
        // Read anew at every step: a movie may change what it reports.
        const auto total = player.getVariable("_totalframes");
        if (!total) break;
        bool ok = false;
        const double frames = QString::fromStdString(*total).toDouble(&ok);
        // With "3" the frames 1, 2 and 3 are visited and 4 ends the loop.
        if (!ok || frame > frames) break;
        player.gotoFrame(frame);
    }
}

bool PartCollector::handleCommand(const std::string& command, const std::string& args) {
    const QString name = QString::fromStdString(command).toLower();
    if (name == "addpart") {
        if (collecting_) {
            parts_.push_back(args);
            if (onAdd_) onAdd_(args);
        }
        // An "addpart" that comes too late is dropped but still counts as handled.
        return true;
    }
    if (name == "selectpart") {
        if (!collecting_) return true;
        bool ok = false;
        const double index = QString::fromStdString(args).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(index)) return true;
        // A fraction becomes the nearest whole number, ties to the even one.
        const double whole = std::nearbyint(index);
        // With three parts "2.5" picks index 2, while "3" is refused and leaves the collecting on.
        if (whole < 0 || whole >= double(parts_.size())) return true;
        collecting_ = false;
        if (onSelect_) onSelect_(int(whole));
        return true;
    }
    return false;
}

}  // namespace tintara::browser
