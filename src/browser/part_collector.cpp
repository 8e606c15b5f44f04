#include "browser/part_collector.h"

#include <QString>

#include <cmath>

#include "movie/player.h"

namespace tintara::browser {

void PartCollector::collect(movie::Player& player) {
    parts_.clear();
    collecting_ = true;
    for (int frame = 1;; ++frame) {
        // Read anew at every step: a movie may change what it reports.
        const auto total = player.getVariable("_totalframes");
        if (!total) break;
        bool ok = false;
        const double frames = QString::fromStdString(*total).toDouble(&ok);
        if (!ok || frame > frames) break;
        player.gotoFrame(frame);
    }
}

bool PartCollector::handleCommand(const std::string& command, const std::string& args) {
    const QString name = QString::fromStdString(command).toLower();
    if (name == "addpart") {
        if (collecting_) parts_.push_back(args);
        return true;
    }
    if (name == "selectpart") {
        if (!collecting_) return true;
        bool ok = false;
        const double index = QString::fromStdString(args).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(index)) return true;
        const int whole = int(std::floor(index));
        if (whole < 0 || whole >= int(parts_.size())) return true;
        collecting_ = false;
        if (onSelect_) onSelect_(whole);
        return true;
    }
    return false;
}

}  // namespace tintara::browser
